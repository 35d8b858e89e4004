#pragma once

#include "core/ui/slide_deck.h"

namespace pelka {

inline constexpr const char* dollMenuNotice =
    "人形メニューはただいま工事中です。\nアップデートをお待ちください。";

std::vector<ui::Slide> workshopSlides();

/// Dolls waiting beside a barrier, as large as a slide's stage.
void drawRoadworks(Widget& stage);

}  // namespace pelka
