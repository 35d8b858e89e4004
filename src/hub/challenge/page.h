#pragma once

#include "core/ui/kit.h"

namespace pelka {

/// The menu of one tab: the part of the screen above the tab bar. It starts hidden.
class Page : public Widget {
 public:
  static constexpr float width = 1240, height = 596;

  Page();

  /// The full height of the page, at its left or right edge.
  static constexpr Place leftColumn(float across) { return {across / 2, 0, across, height, Anchor::Left}; }
  static constexpr Place rightColumn(float across) { return {-across / 2, 0, across, height, Anchor::Right}; }
};

/// The centre of a cell, from the centre of a grid that is filled row by row.
Vec2 gridCell(int index, int columns, int rows, Vec2 pitch);

/// A speech bubble for a figure that stands below it.
void addSpeech(Widget& parent, Place place, std::string words);

}  // namespace pelka
