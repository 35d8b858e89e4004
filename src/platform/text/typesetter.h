#pragma once

#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/text/markup.h"

namespace platform {

class Fonts;

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;
  Color color = Color::hex(0x241a3a);
  Align align = Align::Centre;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = false;
  float lineHeight = 1.3f;  ///< As a multiple of the line's largest size.
  Color outline{.a = 0};
};

struct SetText {
  struct Letter {
    StyledCharacter style;
    Vec2 pen;  ///< On the baseline, from the centre of the box.
  };

  std::vector<Letter> letters;
  Vec2 size;
  float shrink = 1;  ///< Below 1 when the text had to be made smaller to fit.
};

/// Breaks the text into lines and places it in a box. Text that does not fit is made smaller; what does not
/// fit even then is left out.
SetText typeset(std::span<const StyledCharacter> text, const TextStyle& style, Vec2 box, Fonts& fonts);

}  // namespace platform
