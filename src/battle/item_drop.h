#pragma once

#include <span>
#include <vector>

namespace pelka {

/// How an enemy counts: it selects its hit points and its drops.
enum class Rank { Normal, Elite, Boss };

/// Rolls and credits drops, which are item codes (see `Util::createItem`).
namespace ItemDrop {

std::vector<int> lottery(Rank rank);

/// Id 0 arrives as points, ids 1 and 2 as one upgrade level, other materials in the stock, and equipment as
/// one level more. A code with the remove flag takes a material away and never gives anything.
void setItem(int code);
void setItem(std::span<const int> codes);

/// The material in one of the three drop columns of a stage's boss.
int getDropId(int stage, int index);

}  // namespace ItemDrop
}  // namespace pelka
