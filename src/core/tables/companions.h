#pragma once

#include <array>
#include <string_view>

#include "core/status.h"

/// Every character by id: the dolls, the bosses and Pelka herself. Id 0 is blank.
namespace pelka::companions {

inline constexpr int count = 101;
inline constexpr int protagonist = 5;

template <class Row>
using PerCharacter = std::array<Row, count>;

/// Columns of `param`: three base stats, then the `Util::easing` curve along which each grows.
enum ParamColumn { Str, Def, Hp, StrCurve, DefCurve, HpCurve };
/// Columns of `charName`.
enum NameColumn { FullName, Reading, ShortName };

extern const PerCharacter<std::array<int, 6>> param;
/// The first two thresholds of the spirit gauge.
extern const PerCharacter<std::array<int, 2>> spirit;
extern const PerCharacter<std::array<StatusBonus, 5>> factor;
extern const PerCharacter<std::array<std::string_view, 3>> charName;
/// A boss's attack caption for each phase. Any other character has its `charName` here.
extern const PerCharacter<std::array<std::string_view, 3>> spellCardName;
extern const std::array<std::string_view, 6> charCategoryString;
/// Indexes `charCategoryString`.
extern const PerCharacter<int> charCategory;
/// Sorts the short names in kana order.
extern const PerCharacter<int> charNameOrder;
/// A companion's level is the number of these that lie below its experience.
extern const std::array<int, 100> expTable;
/// The level cap by rarity.
extern const std::array<int, 8> maxLvTable;

}  // namespace pelka::companions
