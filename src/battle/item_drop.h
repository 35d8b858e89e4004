#pragma once

#include <span>
#include <vector>

namespace pelka {

/// How an enemy counts: it selects its hit points and its drops.
enum class Rank { Normal, Elite, Boss };

/// Rolls and credits drops, which are item codes (see `Util::createItem`).
namespace ItemDrop {

std::vector<int> lottery(Rank rank);

void setItem(int code);
void setItem(std::span<const int> codes);

/// The material in one of the three drop columns of a stage's boss.
int getDropId(int stage, int index);

}  // namespace ItemDrop
}  // namespace pelka
