#pragma once

#include "core/ui/slide_deck.h"

namespace pelka::camp {

/// The character id of Mirube, who guides the player.
inline constexpr int guideDoll = 4;

/// The guided tutorial walks through the first four. Nothing opens the others yet.
enum class SlideSet { Tank, Companions, Equipment, Home, Workshop, Challenge, Spare };

std::vector<ui::Slide> tutorialSlides(SlideSet set);

}  // namespace pelka::camp
