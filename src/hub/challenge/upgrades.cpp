/*
 * Prices the upgrades and decides whether the next level can be bought. e_m_enhanceCost() depends
 * on its arguments alone, while the functions after it apply the price and the cap to the levels
 * and points in ps. Nothing here changes ps.
 */
#include "hub/challenge/upgrades.h"

#include <algorithm>

namespace pelka {
namespace {

/// From `level` on, a level costs its number times the rate.
struct PriceBand {
  int level;
  int basicRate;    ///< Hit points, attack and defence.
  int specialRate;  ///< The others but the shot count.
};

// clang-format off
constexpr std::array<PriceBand, 10> priceBands{{
  {          0,          1,       5},
  {         20,          1,      10},
  {         50,          1,     100},
  {        100,         10,   1'000},
  {      1'000,        100, 100'000},
  {     10'000,      1'000, 100'000},
  {    100'000,     10'000, 100'000},
  {  1'000'000,    100'000, 100'000},
  { 10'000'000,  1'000'000, 100'000},
  {100'000'000, 10'000'000, 100'000},
}};
// clang-format on

std::int64_t shotCountPrice(int level) {
  constexpr int growth = 8;
  std::int64_t price = growth;
  // The price is 8 to the power of level + 1: 8 at level 0 and 4096 at level 3. Stopping at the
  // cap of 10 limits it to 8,589,934,592, which needs 64 bits.
  for (int i = std::min(level, upgradeKinds[Upgrade::ShotCount].counterStop); i > 0; --i) price *= growth;
  return price;
}

}  // namespace

std::int64_t e_m_enhanceCost(int index, int lv) {
  const int level = std::max(lv, 0);
  if (index == Upgrade::ShotCount) return shotCountPrice(level);
  // Finds the first band that starts above level and steps back one, so level 20 already uses the
  // band of 20. The bands must ascend and start at 0, or there would be nothing to step back to.
  const PriceBand& band = *std::prev(std::ranges::upper_bound(priceBands, level, {}, &PriceBand::level));
  // At level 20 attack costs 1 * 21 = 21, and an upgrade past defence costs 10 * 21 = 210. The
  // 64-bit factor keeps large products from overflowing an int.
  return (index <= Upgrade::Defence ? band.basicRate : band.specialRate) * (std::int64_t{level} + 1);
}

std::int64_t nextPrice(int index) { return e_m_enhanceCost(index, ps.S_tankLv[index]); }
bool isAtCap(int index) { return ps.S_tankLv[index] >= upgradeKinds[index].counterStop; }
bool canBuy(int index) { return !isAtCap(index) && ps.L_score >= nextPrice(index); }

}  // namespace pelka
