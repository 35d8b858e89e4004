#include "platform/text/characters.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/text/utf8.h"

namespace platform {

CharacterKind kindOf(char32_t c) {
  if (c > 0x10ffff) return CharacterKind::Unsafe;
  const auto runs = characterRuns();
  const auto after = std::ranges::upper_bound(runs, c, {}, &CharacterRun::first);
  return std::prev(after)->kind;
}

bool isLegible(std::u32string_view text) {
  constexpr int mostMarksInARow = 2;
  int marks = 0;
  bool visible = false;
  for (const char32_t c : text) {
    const CharacterKind kind = kindOf(c);
    marks = kind == CharacterKind::Mark ? marks + 1 : 0;
    if (kind == CharacterKind::Unsafe || marks > mostMarksInARow) return false;
    visible = visible || kind == CharacterKind::Visible;
  }
  return visible;
}

bool isFitForName(std::string_view utf8) {
  // "_" and "," separate the entries of the ranking; most of the others mean something in a form or in
  // markup.
  constexpr std::u32string_view refused = U" \u3000\"'-&+/|:;<>=*?_,";
  const std::u32string characters = decodeUtf8(utf8);
  // Bytes that are not UTF-8 come back as U+FFFD, which would pass for a visible character.
  return encodeUtf8(characters) == utf8 && characters.find_first_of(refused) == std::u32string::npos &&
         isLegible(characters);
}

}  // namespace platform
