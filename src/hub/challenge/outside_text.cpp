/*
 * Prepares strings from outside for display: `excerpt` cleans and shortens them, and `nameMarkup`
 * also passes the result through `literal`.
 */
#include "hub/challenge/outside_text.h"

#include "core/prelude.h"
#include "platform/text/markup.h"
#include "platform/text/utf8.h"

namespace pelka {

std::string excerpt(std::string_view text, std::size_t mostCharacters) {
  constexpr std::size_t mostBytesPerCharacter = 4;
  // Takes enough bytes for one character more than wanted, at UTF-8's maximum of four each, so
  // that a text that is too long can be recognised.
  std::u32string line = decodeUtf8(text.substr(0, (mostCharacters + 1) * mostBytesPerCharacter));
  std::erase_if(line, isControl);
  if (line.size() > mostCharacters) line = line.substr(0, mostCharacters) + U'…';
  return encodeUtf8(line);
}

std::string nameMarkup(std::string_view name) {
  constexpr std::size_t longestName = 16;
  return literal(excerpt(name, longestName));
}

}  // namespace pelka
