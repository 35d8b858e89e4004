#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelka {

/// The stored form of an int array: Base64 of a type byte and each word's four bytes, lowest first.
std::string encodeWords(std::span<const int> words);
/// Empty when the text is not in that form.
std::optional<std::vector<int>> decodeWords(std::string_view text);

}  // namespace pelka
