#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Empty unless the text is digits alone and their value fits.
template <std::integral Number>
std::optional<Number> parseDigits(std::string_view text, int base = 10) {
  if (text.starts_with('-')) return std::nullopt;
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

/// Undoes %XX escapes; with `plusIsSpace`, as a form does, "+" stands for a space. Empty on a bad escape.
inline std::optional<std::string> percentDecoded(std::string_view escaped, bool plusIsSpace) {
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      text += plusIsSpace && escaped[i] == '+' ? ' ' : escaped[i];
      continue;
    }
    const std::string_view digits = escaped.substr(i + 1, 2);
    const auto byte = parseDigits<unsigned char>(digits, 16);
    if (digits.size() != 2 || !byte) return std::nullopt;
    text += static_cast<char>(*byte);
    i += 2;
  }
  return text;
}

}  // namespace server
