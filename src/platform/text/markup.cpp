/*
 * Turns text with inline tags into a flat list of characters that each carry their own size,
 * colour and weight. At a "<", the parser offers what stands before the next ">" to a set of
 * stacks, one for each kind of style, and the tops of the stacks style the characters that follow.
 * The stacks are independent, so tags of different kinds may overlap.
 */
#include "platform/text/markup.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// Bounds the search for ">" to 17 characters; a "<" whose ">" lies farther off is plain text.
constexpr std::size_t longestTag = sizeof("<color=#rrggbbaa>") - 1;
constexpr std::uint32_t largestSize = 200;

std::optional<std::uint32_t> numberAfter(std::string_view prefix, std::string_view tag, int base) {
  if (!tag.starts_with(prefix)) return {};
  std::uint32_t value = 0;
  const char* end = tag.data() + tag.size();
  // The number must fill the rest of the tag: "size=12px" stops early, while "size=" and a value
  // beyond 32 bits report an error.
  const auto [stop, error] = std::from_chars(tag.data() + prefix.size(), end, value, base);
  return error == std::errc{} && stop == end ? std::optional{value} : std::nullopt;
}

/// The open tags of each kind; the first entry is the text's own style and is never closed.
struct Styles {
  std::vector<float> sizes;
  std::vector<Color> colors;
  std::vector<bool> bold{false};

  /// False when `tag` is none.
  bool apply(std::string_view tag) {
    // A closing tag with nothing to close is still consumed, but changes nothing.
    const auto close = [](auto& stack) {
      if (stack.size() > 1) stack.pop_back();
    };
    const auto size = numberAfter("size=", tag, 10);
    // The tag's length tells the two forms apart: ff000080 splits into the colour ff0000 and an
    // alpha of 128/255.
    const auto color = numberAfter("color=#", tag, 16);
    if (size)
      sizes.push_back(static_cast<float>(std::clamp(*size, 1u, largestSize)));
    else if (color && tag.size() == sizeof("color=#rrggbb") - 1)
      colors.push_back(Color::hex(*color));
    else if (color && tag.size() == sizeof("color=#rrggbbaa") - 1)
      colors.push_back(Color::hex(*color >> 8, static_cast<float>(*color & 0xff) / 255));
    else if (tag == "b")
      bold.push_back(true);
    else if (tag == "/size")
      close(sizes);
    else if (tag == "/color")
      close(colors);
    else if (tag == "/b")
      close(bold);
    else
      return false;
    return true;
  }
};

}  // namespace

std::vector<StyledCharacter> parseMarkup(std::string_view markup, float size, Color color) {
  Styles styles{{size}, {color}};
  std::vector<StyledCharacter> styled;
  const std::u32string text = decodeUtf8(markup);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t character = text[i];
    const std::u32string_view ahead = std::u32string_view(text).substr(i, longestTag);
    if (const std::size_t end = character == '<' ? ahead.find('>') : ahead.npos; end != ahead.npos) {
      const std::string tag = encodeUtf8(ahead.substr(1, end - 1));
      const bool isStyle = styles.apply(tag);
      // This leaves `i` on the ">", which the loop then steps over. After "lt" the "<" held in
      // `character` is added below.
      if (isStyle || tag == "lt") i += end;
      if (isStyle) continue;
    }
    styled.push_back({character, styles.sizes.back(), styles.colors.back(), styles.bold.back()});
  }
  return styled;
}

std::string literal(std::string_view text) {
  std::string markup;
  // Comparing single bytes is enough, since no byte of a longer UTF-8 sequence equals "<".
  for (const char c : text) markup += c == '<' ? std::string_view("<lt>") : std::string_view(&c, 1);
  return markup;
}

}  // namespace platform
