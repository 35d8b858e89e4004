#pragma once

#include "core/ui/slide_deck.h"

namespace pelka {

/// The six slides that explain the battle, acted out with the battle's own pictures.
std::vector<ui::Slide> tutorialSlides();

}  // namespace pelka
