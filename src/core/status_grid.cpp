/*
 * Collects bonuses by source and status, then turns their totals into the tank's fields in `ps`.
 * addUpgrades and addBonusTrophies pass the saved levels and the trophies held through add.
 * deriveTank reads the grid as it stands at the call, so the bonuses have to be in before it runs,
 * and later ones need another call.
 */
#include "core/status_grid.h"

#include <algorithm>

#include "core/ps.h"
#include "core/stock.h"
#include "core/tables/trophy.h"

namespace pelka {
namespace {

using namespace Status;

constexpr int highestShotCountLevel = 10;

bool isSpecialSet(int status) { return status == Special || status == Special2; }

int combine(int status, int a, int b) { return isSpecialSet(status) ? a | b : saturatingAdd(a, b); }

}  // namespace

// The two special sets merge by OR, so a cell cannot tell how often a bit was given, but the
// counters can. Bit 3 of Special2 is counted at index 35, and two bonuses that carry it raise that
// count to 2. An empty slot or a status outside the grid is ignored.
void StatusGrid::add(Source source, StatusBonus bonus) {
  const auto [status, value] = bonus;
  if (status <= None || status >= Status::count) return;
  cells_[source][status] = combine(status, cells_[source][status], value);
  if (!isSpecialSet(status)) return;
  for (int bit = 0; bit < 32; ++bit) specialCounts_[(status - Special) * 32 + bit] += (value >> bit) & 1;
}

// The levels add to what the cells hold, so a second call on the same grid would count them twice.
// With 25 bosses beaten, DropCount gets 2 and DropQuality 25.
void StatusGrid::addUpgrades() {
  const auto& level = ps.S_tankLv;
  add(Tank, {Hp, level[Upgrade::Hp]});
  add(Tank, {Attack, level[Upgrade::Attack]});
  add(Tank, {Defence, level[Upgrade::Defence]});
  add(Tank, {Cancel, level[Upgrade::Cancel]});
  add(Tank, {HitArea, level[Upgrade::HitArea]});
  add(Tank, {Interval, level[Upgrade::Interval]});
  add(Tank, {Knockback, level[Upgrade::Knockback]});
  // The main camp's skills share this word, and would read as millions of shots in a volley.
  add(Tank, {ShotCount, std::clamp(level[Upgrade::ShotCount], 0, highestShotCountLevel)});
  add(Tank, {DropCount, level[Upgrade::BossesBeaten] / 10});
  add(Tank, {DropQuality, level[Upgrade::BossesBeaten]});
  add(Tank, {Functions, level[Upgrade::Functions] | TankFunction::SuperAttack | TankFunction::SuperDefence});
}

void StatusGrid::addBonusTrophies() {
  for (int bonus = 0; bonus < trophy::bonusCount; ++bonus)
    if (Stock::hasBonusTrophy(bonus)) add(Trophies, trophy::param[trophy::firstBonus + bonus]);
}

int StatusGrid::total(Id status) const {
  int sum = 0;
  for (const auto& row : cells_) sum = combine(status, sum, row[status]);
  return sum;
}

void StatusGrid::deriveTank(MoveSpeedRule speed) const {
  const auto real = [this](Id status) { return static_cast<float>(total(status)); };
  const auto plus = [this](Id status, int base) { return saturatingAdd(total(status), base); };

  ps.P_maxhp = static_cast<float>(plus(Hp, 100));
  ps.P_recovery = real(Recovery) * 0.1f + 1;
  ps.P_shotpower = plus(Attack, 100);
  ps.P_defence = plus(Defence, 100);
  ps.P_shotoffset = plus(Cancel, 100);
  ps.P_tankRank = std::clamp(total(TankRank), 0, 3);
  ps.P_commonspirit = total(Spirit);
  // The divisor would reach 0 at a total of -1000.
  ps.P_shotinterval = 8 / (std::max(real(Interval), -999.f) * 0.008f + 8);
  ps.P_shotintervalbonus = real(Interval);
  ps.P_shotnumber = static_cast<float>(plus(ShotCount, 2));
  // Both branches meet at 1: a total of -50 gives 1.5 and 100 gives 0.5. Dividing on the positive
  // side keeps the area above 0 however large the total.
  ps.P_hitarea = total(HitArea) <= 0 ? 1 - real(HitArea) * 0.01f : 1 / (real(HitArea) * 0.01f + 1);
  ps.P_spiritboost = real(SpiritBoost) * 0.01f + 1;
  ps.P_superpower = total(SuperAttack);
  ps.P_superdefence = total(SuperDefence);
  ps.P_movespeed = real(MoveSpeed) * speed.perPoint + speed.base;
  ps.P_movespeedbonus = real(MoveSpeed);
  // A total of 500 reaches the ceiling of 50.
  ps.P_clash = total(Revival) <= 500 ? real(Revival) * 0.1f : 50;
  ps.P_freeze = real(Freeze) * 0.001f;
  ps.P_dropBonus = total(DropCount);
  ps.P_rareBonus = total(DropQuality);
  ps.P_reflection = real(Reflection) * 0.01f;
  ps.P_drain = real(Drain) * 0.01f;
  ps.P_knockback = total(Knockback);
  ps.P_shottype = total(ShotType);
  ps.P_factor = {total(Special), total(Special2)};
  ps.P_spfactor = specialCounts_;
  ps.P_tankswitch = total(Functions);
  ps.P_exchange = total(Exchange);
  ps.P_spiritburstbonus = total(SpiritBurst);
  ps.P_experience = total(Experience);

  // Each call also refills the health to the new maximum.
  ps.P_nowhp = ps.P_maxhp;
  ps.P_skillPoint = ps.S_laststage;
}

}  // namespace pelka
