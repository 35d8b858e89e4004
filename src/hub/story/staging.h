#pragma once

#include "core/ui/slide_deck.h"

namespace pelka {

/// The words of the story viewer, by story and slide. The stories that are not written yet hold placeholders.
struct StoryTexts {
  StoryTexts();

  std::array<std::vector<std::string>, 10> storytitle;  ///< Who speaks.
  std::array<std::vector<std::string>, 8> storydetail;  ///< What is said.
};

/// A slide for each line of a story of `script::chapters`: the cast on its set, with the speaker in the
/// light.
std::vector<ui::Slide> stagedSlides(int storyIndex);

}  // namespace pelka
