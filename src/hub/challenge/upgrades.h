#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/ps.h"

namespace pelka {

/// One of the things that challenge points buy.
struct UpgradeKind {
  std::string_view title;
  int shownFrom;    ///< What the label shows at level 0.
  int counterStop;  ///< The highest level.
  std::string_view icon;
};

// clang-format off
/// By `Upgrade::Index`.
inline constexpr std::array<UpgradeKind, 8> upgradeKinds{{
  {"体力",     100,       99'899, "skills/s1"},
  {"攻撃力",   100,  999'999'899, "skills/s3"},
  {"防御力",   100,  999'999'899, "skills/s4"},
  {"相殺力",   100,  999'999'899, "skills/s5"},
  {"被弾範囲",   0,       99'999, "skills/s10"},
  {"発射間隔",   0,       99'999, "skills/s8"},
  {"圧力",       0,       99'999, "skills/s21"},
  {"発射数",     2,           10, "skills/s9"},
}};
// clang-format on
inline constexpr int upgradeCount = upgradeKinds.size();

/// The price of raising an upgrade from level `lv` to the next. A negative level costs as much as level 0.
std::int64_t e_m_enhanceCost(int index, int lv);

// An upgrade at the level that the player holds.

std::int64_t nextPrice(int index);
bool isAtCap(int index);
bool canBuy(int index);

}  // namespace pelka
