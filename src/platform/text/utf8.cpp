/*
 * Converts between UTF-8 and code points, and counts UTF-16 units by way of the decoder. Both
 * directions take the byte length of a character from the same table, which also lets the decoder
 * reject sequences longer than needed.
 */
#include "platform/text/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace platform {
namespace {

/// The first character that needs 1, 2, 3 and 4 bytes.
constexpr std::array<char32_t, 4> firstOfLength{0, 0x80, 0x800, 0x10000};

int encodedLength(char32_t c) {
  // The count of table entries not above `c` is the length: U+00E9 passes 0 and 0x80, so 2.
  return static_cast<int>(std::ranges::upper_bound(firstOfLength, c) - firstOfLength.begin());
}

// Needs a text that is not empty; gives nothing when its front is no valid sequence.
std::optional<char32_t> firstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4 || text.size() < static_cast<std::size_t>(length)) return {};
  char32_t c = lead & (0x7f >> length);
  for (const char byte : text.substr(1, length - 1)) {
    if ((byte & 0xc0) != 0x80) return {};
    c = c << 6 | (byte & 0x3f);
  }
  // The bytes C0 AF would give 0x2F, which needs one byte and not two, so they are refused.
  if (encodedLength(c) != length || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return {};
  return c;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string decoded;
  while (!text.empty()) {
    const auto c = firstCharacter(text);
    decoded += c.value_or(U'\ufffd');
    // After a bad byte only that byte is skipped, so a valid character right behind it is still
    // found.
    text.remove_prefix(c ? encodedLength(*c) : 1);
  }
  return decoded;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t c : text) {
    const int length = encodedLength(c);
    // The cast keeps the low byte, where the shift has left `length` ones on top: C0 for 2, E0 for
    // 3.
    encoded += static_cast<char>(length == 1 ? c : (0xff00 >> length) | c >> 6 * (length - 1));
    for (int rest = length - 2; rest >= 0; --rest)
      encoded += static_cast<char>(0x80 | (c >> 6 * rest & 0x3f));
  }
  return encoded;
}

std::size_t utf16Length(std::string_view text) {
  const std::u32string decoded = decodeUtf8(text);
  return decoded.size() + std::ranges::count_if(decoded, [](char32_t c) { return c > 0xffff; });
}

}  // namespace platform
