/*
 * Tests the widgets and scene changes that scenes have in common, on a small scene registered
 * under three names. Each test starts in scene A with its curtain open, acts on the widgets or
 * leaves for another scene, and runs the game on until the effect is due. Saving happens through
 * the underscore before a scene's name, which is how the tests with special stores bring about a
 * write. Those tests swap the store in the shared services while the game is running.
 */
#include "core/functions.h"
#include "core/ui/settings.h"
#include "core/ui/slide_deck.h"
#include "core/ui/unsaved_notice.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

/// A scene with the widgets that the real scenes share.
struct Showroom : functions {
  // Members are initialised in the order of their declaration, so the canvas must stay first: the
  // three widgets below are added to it.
  Widget& canvas = scene().addCanvas("Canvas");
  ui::SlideDeck& deck = canvas.add<ui::SlideDeck>();
  ui::SettingsOverlay& settings = canvas.add<ui::SettingsOverlay>();
  ui::Curtain& curtain = canvas.add<ui::Curtain>();

  void setUp() override {
    openScene(Music::Camp);
    curtain.play("In");
  }
  // beginLeaving lets the first call through and refuses later ones, so a second exit neither
  // changes the target nor saves.
  void leave(std::string sceneName) {
    if (beginLeaving()) leaveBehind(curtain, std::move(sceneName));
  }
};

struct SharedScene : testing::Test {
  GameDriver game;

  SharedScene() {
    // All three names build the same scene, so a test can tell them apart by sceneName alone.
    for (const char* name : {"A", "B", "C"}) runtime().addScene(name, [] { spawn<Showroom>(); });
    game.open("A");
    game.run(60);
  }
  Showroom& room() { return game.the<Showroom>(); }
};

TEST_F(SharedScene, VolumeButtonsStepRoundAndReachTheSound) {
  room().settings.menuOpen(true);
  game.run(30);
  game.inspect("settings");
  // The first press leads to OFF and the fourth back to 100%, which closes the ring. Full volume
  // is 0.6, not 1. Looking a button up by its setting or by its title has to find the same one,
  // and OFF silences the track without stopping it.
  for (const auto& [label, volume] : {std::pair{"OFF", 0.f}, {"30%", 0.2f}, {"60%", 0.4f}, {"100%", 0.6f}}) {
    game.press("音楽");
    EXPECT_EQ(game.button(label), game.button("音楽"));
    EXPECT_FLOAT_EQ(game.audio->musicVolume, volume);
    EXPECT_EQ(game.audio->music, "music/camp");
  }
  game.press("効果音");
  Util::playSe(Sfx::Chime);
  EXPECT_EQ(game.audio->timesPlayed(Sfx::Chime), 0);
  // Sound effects have just been switched off, so the button that still reads ON belongs to the
  // visual effects.
  game.press("ON");
  EXPECT_FALSE(ps.C_config[Config::VisualEffects]);
}

TEST_F(SharedScene, OnlyTheFirstExitCountsAndAnUnderscoreSaves) {
  const Object* sound = soundController::instance;
  room().leave("B");
  room().leave("_C");
  // After 35 steps the curtain is still closing and the old scene stays in place.
  game.run(35);
  EXPECT_EQ(runtime().sceneName(), "A");
  game.run(100);
  EXPECT_EQ(runtime().sceneName(), "B");
  // Neither exit has saved: "B" has no underscore, and the "_C" that has one came too late.
  EXPECT_TRUE(game.store->values.empty());
  EXPECT_THAT(scene().all<soundController>(), testing::ElementsAre(sound));

  // Called directly, the change is immediate, without a curtain. The save it makes writes three
  // keys.
  Util::gotoScene("_C");
  EXPECT_EQ(runtime().sceneName(), "C");
  EXPECT_EQ(game.store->values.size(), 3u);

  // An unknown name logs one error and leaves the current scene running.
  Util::gotoScene("Nowhere");
  EXPECT_EQ(runtime().sceneName(), "C");
  EXPECT_EQ(std::exchange(game.errors, {}).size(), 1u);
}

/// Keeps nothing, as a read-only file or a full disk would.
struct RefusingStore : MemoryStore {
  // The false result reports the failure, and nothing reaches the map of the base class.
  bool write(const std::string& /*key*/, const std::string& /*value*/) override { return false; }
};

TEST_F(SharedScene, AStoreThatKeepsNothingIsToldOfOnceAndPlayGoesOn) {
  constexpr std::string_view notice = "データを保存できません";
  services().store = std::make_shared<RefusingStore>();
  game.run(60);
  EXPECT_FALSE(game.sees(notice)) << "nothing has failed yet";

  room().leave("_B");
  ASSERT_TRUE(game.runUntil([&] { return game.sees(notice); }, 150));
  game.run(20);
  game.inspect("unsaved_notice");
  const Vec2 middle = GameDriver::centreOf(game.the<ui::UnsavedNotice>());
  // The centre is converted from layout to screen coordinates, because that is what widgetAt
  // expects. Finding no widget there means that touches pass through the notice.
  EXPECT_EQ(Pointers::widgetAt(runtime().screen().layoutToScreen()(middle)), nullptr) << "it takes no touch";
  game.run(60 * static_cast<int>(ui::UnsavedNotice::secondsShown));
  EXPECT_FALSE(game.sees(notice)) << "it goes by itself";

  Util::saveData(SaveOp::Save);
  room().leave("_C");
  game.run(150);
  EXPECT_EQ(runtime().sceneName(), "C");
  EXPECT_THAT(scene().all<ui::UnsavedNotice>(), testing::IsEmpty()) << "once is enough";
  // Three saves were refused: on leaving for B, in the direct call, and on leaving for C. That
  // makes 3 × 3 errors, although the notice was shown once.
  EXPECT_EQ(std::exchange(game.errors, {}).size(), 9U) << "three keys at each save";
}

/// Keeps everything, but may lose it later, as a browser's storage may.
struct FleetingStore : MemoryStore {
  [[nodiscard]] Keeping keeping() const override { return kind; }
  // Starts as the kind that gives no cause for a notice; the tests change it while the game runs.
  Keeping kind = Keeping::Surely;
};

TEST_F(SharedScene, AStoreThatMayLoseTheSaveIsToldOfOnceEverWithHowToKeepIt) {
  struct Case {
    Keeping keeping;
    const char* advice;
    const char* picture;
  };
  for (const auto& [keeping, advice, picture] :
       {Case{Keeping::WhileRoomLasts, "よく遊ぶか、ホーム画面に追加", "keeping_notice"},
        Case{Keeping::UntilAllowed, "「許可」を選んで", "keeping_notice_when_asked"},
        Case{Keeping::WhileVisited, "共有ボタンの「ホーム画面に追加」", "keeping_notice_home_screen"}}) {
    SCOPED_TRACE(advice);
    const auto store = std::make_shared<FleetingStore>();
    services().store = store;
    // Together with the fresh store this makes each round a first run: neither the flag in memory
    // nor the key in the store says that the notice was given.
    ps.keepingLookedAt = false;
    Util::gotoScene("_A");
    const auto saved = store->values;
    game.run(60);
    EXPECT_FALSE(game.sees(advice)) << "the store has not said how it keeps";

    store->kind = keeping;
    // The init-capture gives the lambda a variable of its own, since a structured binding cannot
    // be captured before C++20.
    ASSERT_TRUE(game.runUntil([&, advice = advice] { return game.sees(advice); }, 150));
    game.run(20);
    game.inspect(picture);
    const Vec2 middle = GameDriver::centreOf(game.the<ui::UnsavedNotice>());
    EXPECT_EQ(Pointers::widgetAt(runtime().screen().layoutToScreen()(middle)), nullptr)
        << "it takes no touch";
    // Remembering that the player was told adds a key and must leave the saved data as it was.
    for (const auto& [key, value] : saved) EXPECT_EQ(store->values.at(key), value) << key;
    EXPECT_TRUE(store->has(ui::UnsavedNotice::keepingToldKey));

    // The next run of the game finds it told.
    ps.keepingLookedAt = false;
    // With the flag in memory cleared, the key in the store alone keeps the notice away.
    room().leave("_B");
    game.run(150);
    EXPECT_THAT(scene().all<ui::UnsavedNotice>(), testing::IsEmpty());
  }
}

// As a browser answers a moment after the name is saved, while the title's curtain closes.
TEST_F(SharedScene, AStoreThatSaysHowItKeepsAsTheSceneLeavesIsToldOfInTheNextOne) {
  const auto store = std::make_shared<FleetingStore>();
  services().store = store;
  ps.keepingLookedAt = false;
  room().leave("B");
  game.run(5);
  // The answer arrives while A is on its way out. A notice tied to A would vanish with it, so it
  // has to appear in B.
  store->kind = Keeping::WhileRoomLasts;
  ASSERT_TRUE(game.runUntil([] { return runtime().sceneName() == "B"; }, 150));
  EXPECT_TRUE(game.runUntil([&] { return game.sees("よく遊ぶか"); }, 150)) << "lost with the scene that left";
}

TEST_F(SharedScene, TheFullWidthIsInViewOnEveryScreen) {
  // One window of 4:3, one of 2:1 and one of 16:9: the width in view stays at 12.8 and the height
  // gives way.
  for (const Vec2 size : {Vec2{800, 600}, {2000, 1000}, {1280, 720}}) {
    runtime().resize(size);
    EXPECT_NEAR(scene().camera.view(runtime().screen()).size().x, 12.8f, 1e-4);
  }
}

TEST_F(SharedScene, AnOverlayIsParkedByTheNumberInItsName) {
  room().settings.name = "overlay2";
  functions::hideov(room().settings);
  // The 2 at the end of the name leads to a Y of 6000, so renaming an overlay moves the place
  // where it is parked.
  EXPECT_EQ(room().settings.Y, 6000);
  functions::showov(room().settings);
  EXPECT_TRUE(room().settings.isOpen());
}

TEST_F(SharedScene, SlidesTurnBothWaysAndTheLastOffersTheButton) {
  bool finished = false;
  const auto heroine = [](Widget& stage) { ui::image(stage, {0, 0, 300, 340}, "heroine/stand"); };
  // The first text mixes colour, bold and size tags with full-width signs and a line break, so
  // that the picture covers the markup as well.
  room().deck.load(
      {{"はじめ", "<color=#c92a4b>赤</color>と<b>太字</b>と<size=40>★【ＯＫ】</size>\nAg (12)", heroine},
       {"おわり", "さいご", heroine}},
      "スタート", [&] { finished = true; });
  room().deck.inView = true;
  game.run(40);
  game.inspect("slide_deck");
  EXPECT_FALSE(game.button("ui/icon_left")->interactable);
  EXPECT_FALSE(game.button("スタート"));
  // Goes forward, back and forward again, so that turning back is tried before the last slide is
  // reached.
  game.press("ui/icon_right");
  game.press("ui/icon_left");
  EXPECT_TRUE(game.sees("はじめ"));
  game.press("ui/icon_right");
  EXPECT_FALSE(game.button("ui/icon_right")->interactable);
  game.press("スタート");
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace pelka
