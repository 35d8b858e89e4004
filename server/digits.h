#pragma once

#include <charconv>
#include <concepts>
#include <optional>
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

}  // namespace server
