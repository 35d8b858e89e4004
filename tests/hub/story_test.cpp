/*
 * Plays the tutorial and the story chapters in the Story scene and checks where each of them
 * leads. The story counter in ps selects the chapter, and the driver's showsStory option decides
 * between story and tutorial. Leaving plays a sound, stops the music, changes the scene and
 * usually saves a new counter. The last test reads the script data alone.
 */
#include <fmt/core.h>

#include "hub/story/script.h"
#include "hub/story/story_mgr.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

struct StoryScene : GameDriver {
  StoryScene(int storyCounter, bool showsStory) : GameDriver({.options = {.showsStory = showsStory}}) {
    ps.C_storycount = storyCounter;
    // Neither 0 nor a fresh value, so the expected tab shows whether an exit changed it (0) or
    // left it alone (3).
    ps.C_menuindex = 3;
    open("Story");
    run(1);
    for (const char* name : {"Main", "Enhance", "Workshop"})
      runtime().addScene(name, [] { spawn<functions>(); });
  }

  /// Turns to the last slide, and tells how many there are.
  static int readThrough(const std::string& name) {
    // Has no limit of its own: it ends when the right arrow can no longer be pressed. The arrow
    // must exist on every slide.
    for (int slides = 1;; ++slides) {
      run(30);
      inspect(fmt::format("{}_{:02}", name, slides));
      if (!button("ui/icon_right")->interactable) return slides;
      press("ui/icon_right");
    }
  }
  // Watches for the manager's destruction instead of the scene's name, because the prologue leads
  // from Story to Story again.
  [[nodiscard]] static bool leaves() {
    const Handle manager = &the<StoryMgr>();
    return runUntil([&] { return !manager; }, 40);
  }
  // The restart reloads ps, so only a saved counter comes back. Call it last, since the scene and
  // all unsaved values are lost.
  [[nodiscard]] int savedCounter() {
    restart();
    return ps.C_storycount;
  }
};

TEST(Tutorial, SixSlidesLeadToTheFirstBattle) {
  StoryScene game(10, false);
  game.run(30);
  EXPECT_FALSE(game.sees("1/5"));
  game.run(30);
  EXPECT_TRUE(game.sees("1/5"));
  EXPECT_EQ(game.audio->music, "music/camp");
  EXPECT_FALSE(game.button("スタート"));
  EXPECT_FALSE(game.button("スキップ"));

  game.press("ui/icon_gear");
  game.press("演出・画面のゆれ");
  game.run(20);
  game.inspect("tutorial_settings");
  game.press("ui/icon_close");

  EXPECT_EQ(game.readThrough("tutorial"), 6);
  game.press("スタート");
  EXPECT_EQ(game.audio->music, "");
  EXPECT_EQ(game.audio->timesPlayed(Sfx::Sortie), 1);
  EXPECT_TRUE(game.runUntilScene("Main", 40));
  EXPECT_EQ(game.savedCounter(), 20);
  // Read after the restart in savedCounter(), so the switch made in the settings must have been
  // saved.
  EXPECT_FALSE(ps.C_config[Config::VisualEffects]);
}

TEST(Tutorial, IsShownWhateverTheStoryCounter) {
  // Counter 100 has a chapter of its own, but without the story option the tutorial comes up.
  StoryScene game(100, false);
  game.run(60);
  EXPECT_TRUE(game.sees("1/5"));
}

// What a chapter is expected to do: its number of slides, then the saved counter, the hub tab, the
// sound and the scene after its exit.
struct Telling {
  int counter, slides, counterAfter, tabAfter;
  Sfx sound;
  std::string_view sceneAfter;
};

class StoryViewer : public testing::TestWithParam<Telling> {};

TEST_P(StoryViewer, TheLastButtonAndTheSkipTakeTheStorysExit) {
  const Telling& telling = GetParam();
  // Each way out gets a fresh scene, as leaving destroys the old one.
  for (const bool skips : {true, false}) {
    StoryScene game(telling.counter, true);
    game.run(40);
    if (skips) {
      game.press("スキップ");
    } else {
      EXPECT_EQ(game.readThrough(fmt::format("story{:03}", telling.counter)), telling.slides);
      // Tapped by position on the newest deck, because the label of the last button differs
      // between chapters.
      game.tap(game.centreOf(scene().all<ui::SlideDeck>().back()->nextButton));
    }
    EXPECT_EQ(game.audio->music, "");
    EXPECT_EQ(game.audio->timesPlayed(telling.sound), 1);
    ASSERT_TRUE(game.leaves());
    EXPECT_EQ(runtime().sceneName(), telling.sceneAfter);
    EXPECT_EQ(ps.C_menuindex, telling.tabAfter);
    EXPECT_EQ(game.savedCounter(), telling.counterAfter);
  }
}

// Counters 110 and 120 share their expectations: both have 14 slides and lead to 130.
INSTANTIATE_TEST_SUITE_P(Counters, StoryViewer,
                         testing::Values(Telling{10, 15, 20, 3, Sfx::Chime, "Story"},
                                         Telling{40, 20, 50, 3, Sfx::Chime, "Enhance"},
                                         Telling{90, 10, 100, 3, Sfx::Sortie, "Main"},
                                         Telling{100, 23, 110, 0, Sfx::Sortie, "Workshop"},
                                         Telling{110, 14, 130, 0, Sfx::Sortie, "Enhance"},
                                         Telling{120, 14, 130, 0, Sfx::Sortie, "Enhance"},
                                         Telling{130, 10, 140, 3, Sfx::Chime, "Enhance"},
                                         Telling{150, 4, 170, 3, Sfx::Chime, "Enhance"}),
                         [](const auto& test) { return std::to_string(test.param.counter); });

TEST(StoryExit, ThePrologueLeadsOnToTheTutorial) {
  StoryScene game(10, true);
  game.press("スキップ");
  ASSERT_TRUE(game.leaves());
  game.run(60);
  EXPECT_TRUE(game.sees("1/5"));
}

TEST(StoryExit, AnUnknownOneGoesToTheCampWithoutSaving) {
  StoryScene game(90, true);
  // 15 is not a known exit and falls back to the camp. The second call names another exit and must
  // not replace the one already under way.
  game.the<StoryMgr>().storyNext(15);
  game.the<StoryMgr>().storyNext(10);
  EXPECT_TRUE(game.runUntilScene("Enhance", 40));
  EXPECT_EQ(ps.C_storycount, 90);
  EXPECT_TRUE(game.store->values.empty());
}

TEST(Script, EverySpeakerIsOnStageWithCompany) {
  for (const script::Chapter& chapter : script::chapters())
    for (const script::Act& act : chapter.acts) {
      EXPECT_GE(act.cast.size(), 2u);
      for (const script::Line& line : act.lines)
        EXPECT_THAT(act.cast, testing::Contains(line.speaker)) << line.text;
    }
}

}  // namespace
}  // namespace pelka
