#pragma once

#include "core/functions.h"
#include "core/ui/slide_deck.h"

namespace pelka {

/// The scene of slides: the tutorial before the first battle, or a chapter of the story.
class StoryMgr : public functions {
 public:
  /// The game itself always shows the tutorial; the preview can have a story that is due shown instead.
  explicit StoryMgr(bool showsStory);

  /// Ends the tutorial and starts the battle.
  void gameStart();
  /// Takes the exit of the story that is shown.
  void storySkip();
  /// Leaves by exit `i`; that of story n is 10 n + 10.
  void storyNext(int i);

 protected:
  void setUp() override;

 private:
  // story_layout.cpp
  void loadTutorial();
  void loadStory();

  bool showsStory_;
  int storyIndex = 0;  // the story that the story counter has chosen

  ui::SlideDeck* tutorial = nullptr;
  ui::SlideDeck* story = nullptr;
  Button* skipButton = nullptr;
  ui::Curtain* nextstageAnim = nullptr;  // rises on arriving and falls on leaving
};

}  // namespace pelka
