/*
 * Places the 32 bonus trophies at the end of a table indexed by trophy id.
 */
#include "core/tables/trophy.h"

#include <algorithm>

namespace pelka::trophy {
namespace {

using namespace Status;

// clang-format off
constexpr std::array<StatusBonus, bonusCount> bonuses{{
  {Hp, 1000}, {Hp, 5000},
  {Defence, 500}, {Defence, 2000}, {Defence, 10000},
  {Attack, 1000},
  {Cancel, 50}, {Cancel, 100}, {Cancel, 300}, {Cancel, 1000},
  {Interval, 50}, {Interval, 500},
  {ShotCount, 3}, {ShotCount, 10},
  {HitArea, 300},
  {MoveSpeed, 50}, {MoveSpeed, 100}, {MoveSpeed, 200},
  {DropCount, 100}, {DropCount, 300}, {DropCount, 1000},
  {DropQuality, 300}, {DropQuality, 1000}, {DropQuality, 5000},
  {Knockback, 50}, {Knockback, 300}, {Knockback, 1000},
  {Spirit, 1000},
  {None, 0},
  {SpiritBoost, 1000},
  {Experience, 1000}, {Experience, 50000},
}};
// clang-format on

}  // namespace

constexpr std::array<StatusBonus, firstBonus + bonusCount> param = [] {
  // Ids 0 to 2015 keep the default bonus.
  std::array<StatusBonus, firstBonus + bonusCount> table{};
  // `bonuses[0]` becomes id 2016 and the last row id 2047. The {None, 0} row holds id 2044, and
  // removing it would shift the three ids after it.
  std::ranges::copy(bonuses, table.begin() + firstBonus);
  return table;
}();

}  // namespace pelka::trophy
