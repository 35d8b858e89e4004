#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Each byte that is not part of a valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

constexpr bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

/// The length of the text in UTF-16 units.
std::size_t utf16Length(std::string_view text);

}  // namespace platform
