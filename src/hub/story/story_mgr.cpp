/*
 * Chooses between the tutorial and a story chapter on arrival, and moves the story counter on when
 * the player leaves. setUp asks StoryCounter which story is due; both ways out ask beginLeaving
 * first, then write the counter into ps, play a sound and hand the curtain the next scene.
 */
#include "hub/story/story_mgr.h"

#include "core/ps.h"
#include "hub/story/story_counter.h"

namespace pelka {
namespace {

struct Exit {
  int value;
  int storyCounter;
  bool opensFirstTab;
  Sfx sound;
  std::string_view scene;
};

// clang-format off
constexpr std::array exits{
    Exit{10,  20, false, Sfx::Chime,  "_Story"},
    Exit{20,  50, false, Sfx::Chime,  "_Enhance"},
    Exit{30, 100, false, Sfx::Sortie, "_Main"},
    Exit{40, 110, true,  Sfx::Sortie, "_Workshop"},
    Exit{50, 130, true,  Sfx::Sortie, "_Enhance"},
    Exit{60, 140, false, Sfx::Chime,  "_Enhance"},
    Exit{70, 170, false, Sfx::Chime,  "_Enhance"}};
// clang-format on

Exit exitOf(int value) {
  const auto listed = std::ranges::find(exits, value, &Exit::value);
  // A value that is not in the table keeps the current counter and leads to "Enhance".
  return listed != exits.end() ? *listed : Exit{value, ps.C_storycount, false, Sfx::Chime, "Enhance"};
}

}  // namespace

void StoryMgr::setUp() {
  openScene(Music::Camp);
  nextstageAnim->play("In");
  const std::optional<int> due = StoryCounter::storyAt(ps.C_storycount);
  storyIndex = due.value_or(0);
  const bool tellsStory = showsStory_ && due;
  if (tellsStory)
    loadStory();
  else
    loadTutorial();
  // Hidden until the deck comes into view, and left hidden in the tutorial, whose deck has its own
  // start action.
  skipButton->active = false;
  DelayMethod(0.6f, [this, tellsStory] {
    (tellsStory ? story : tutorial)->inView = true;
    skipButton->active = tellsStory;
  });
}

void StoryMgr::gameStart() {
  if (!beginLeaving()) return;
  ps.C_storycount = StoryCounter::TutorialDone;
  soundController::soundStop();
  playSe(Sfx::Sortie);
  leaveBehind(*nextstageAnim, "_Main");
}

// Story 2 gives 2 * 10 + 10 = 30, whose row sets the counter to 100 and leads to "_Main".
void StoryMgr::storySkip() { storyNext(storyIndex * 10 + 10); }

void StoryMgr::storyNext(int i) {
  if (!beginLeaving()) return;
  const Exit taken = exitOf(i);
  soundController::soundStop();
  ps.C_storycount = taken.storyCounter;
  if (taken.opensFirstTab) ps.C_menuindex = 0;
  playSe(taken.sound);
  leaveBehind(*nextstageAnim, std::string(taken.scene));
}

}  // namespace pelka
