#pragma once

#include <span>
#include <string_view>

#include "core/char_status.h"

namespace pelka::camp {

/// The first eight index `charStatus::all`. No count of uses is kept, so `Usage` sorts by level.
namespace SortKey {
enum Id { Level, Rarity, Total, Attack, Defence, Hp, Name, Joined, Usage };
inline constexpr int count = Usage + 1;
}  // namespace SortKey

inline constexpr std::array<std::string_view, SortKey::count> sortOrderString{
    "レベル", "レア度", "総合能力", "攻撃力", "防御力", "体力", "名前", "加入", "使用頻度"};

/// A quick sort. It is not stable, but the order that it gives to equal keys is the same everywhere.
void sort(std::span<charStatus> list, SortKey::Id order, bool descending);

/// A companion's name, with the value that the list is sorted by.
std::string getCharListText(SortKey::Id order, const charStatus& companion);

}  // namespace pelka::camp
