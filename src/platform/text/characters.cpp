#include "platform/text/characters.h"

#include <algorithm>
#include <iterator>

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

}  // namespace platform
