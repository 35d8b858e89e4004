#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Plain standard C++ with no other dependency: the ranking server uses it as well as the game.
namespace platform {

/// What a character does on a line of text, after its Unicode properties.
enum class CharacterKind : std::uint8_t {
  Visible,  ///< shows something by itself; unassigned code points too, since a newer font may know them
  Blank,    ///< a space, or draws nothing by itself (Hangul fillers, the blank Braille pattern)
  Mark,     ///< combines with the character before it
  Unsafe,   ///< a control, a format character, a line or paragraph separator, private use or a noncharacter
};

/// The code points from `first` up to the next run's first are of one kind.
struct CharacterRun {
  char32_t first;
  CharacterKind kind;
};

/// Runs that cover U+0000..U+10FFFF in order, generated at build time from Unicode's character database.
std::span<const CharacterRun> characterRuns();

/// Beyond U+10FFFF: Unsafe.
CharacterKind kindOf(char32_t c);

/// Whether a short text that others will see, such as a player's name, shows as it reads: it holds a
/// visible character, nothing unsafe, and no more than two marks in a row, which still allows a keycap or a
/// decomposed accent or kana but not a stack that spills over the lines around it.
bool isLegible(std::u32string_view text);

/// Whether a player's name may stand in the ranking: well-formed UTF-8, legible, and free of the characters
/// that separate the ranking's entries or mean something in a form or in markup. Its length is judged apart.
bool isFitForName(std::string_view utf8);

}  // namespace platform
