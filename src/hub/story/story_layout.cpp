#include "core/ui/settings.h"
#include "hub/story/script.h"
#include "hub/story/staging.h"
#include "hub/story/story_mgr.h"
#include "hub/story/tutorial_slides.h"
#include "platform/scene.h"

namespace pelka {
namespace {

/// The slides borrow from all over the game's art, so only what they really hold is loaded.
void preloadPicturesInUse() {
  for (const Image* image : scene().all<Image>())
    if (image->picture) scene().preload(image->picture->name);
}

}  // namespace

StoryMgr::StoryMgr(bool showsStory) : showsStory_(showsStory) {
  Widget& canvas = scene().addCanvas("Canvas");
  ui::backdrop(canvas, "backdrops/stage");
  tutorial = &canvas.add<ui::SlideDeck>(Vec2{1600, 1000});
  story = &canvas.add<ui::SlideDeck>(Vec2{1600, 2000});

  // In front of the decks, whose veils would block them.
  skipButton = &ui::button(canvas, {-60, 64, 104, 80, Anchor::BottomRight}, "スキップ",
                           [this] { storySkip(); }, {.textSize = 18, .sound = {}});
  Button& settingsButton =
      ui::button(canvas, {-60, -64, 80, 80, Anchor::TopRight}, "", {}, {.icon = "ui/icon_gear"});
  auto& settings = canvas.add<ui::SettingsOverlay>();
  settingsButton.clicked = [&settings] { settings.menuOpen(true); };

  nextstageAnim = &canvas.add<ui::Curtain>();
}

void StoryMgr::loadTutorial() {
  tutorial->load(tutorialSlides(), "スタート", [this] { gameStart(); });
  preloadPicturesInUse();
}

void StoryMgr::loadStory() {
  story->load(stagedSlides(storyIndex), std::string(script::chapters().at(storyIndex).exitLabel),
              [this] { storySkip(); });
  preloadPicturesInUse();
}

}  // namespace pelka
