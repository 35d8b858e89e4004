/*
 * Sets up the frame shared by the tab pages and the placing of items in grids.
 */
#include "hub/challenge/page.h"

namespace pelka {

Page::Page() : Widget({0, 50, width, height}) { animator.use(ui::slidingUp); }

// With 5 columns and 3 rows, index 7 is column 2, row 1 and gives (0, 0); index 0 lies two pitches
// left and one up.
Vec2 gridCell(int index, int columns, int rows, Vec2 pitch) {
  const int column = index % columns, row = index / columns;
  return Vec2{static_cast<float>(2 * column - (columns - 1)), static_cast<float>(rows - 1 - 2 * row)} *
         pitch / 2;
}

void addSpeech(Widget& parent, Place place, std::string words) {
  Image& bubble = ui::image(parent, place, "ui/bubble");
  ui::image(bubble, {.y = -3, .anchor = Anchor::Bottom}, "hub/bubble_tail");
  ui::label(bubble, Place::filling(14, 10), std::move(words), {.size = 20, .lineHeight = 1.4f}).Y = 3;
}

}  // namespace pelka
