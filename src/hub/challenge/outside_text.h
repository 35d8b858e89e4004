#pragma once

#include <string>
#include <string_view>

namespace pelka {

/// Text from the server or the store as one line of valid UTF-8, cut off with "…" after so many characters.
std::string excerpt(std::string_view text, std::size_t mostCharacters);

/// Markup that shows a player's name or id from there as it stands.
std::string nameMarkup(std::string_view name);

}  // namespace pelka
