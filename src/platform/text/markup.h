#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace platform {

struct StyledCharacter {
  char32_t character = 0;
  float size = 0;
  Color color;
  bool bold = false;
};

/// Reads <color=#rrggbb[aa]>, <size=N> and <b> with their closing tags, and <lt> for a "<". Anything else,
/// a malformed tag included, is shown as it stands.
std::vector<StyledCharacter> parseMarkup(std::string_view markup, float size, Color color);

/// Markup that shows `text` exactly, whatever it holds.
std::string literal(std::string_view text);

}  // namespace platform
