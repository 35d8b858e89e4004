/*
 * Turns the save into the companion list, the seating and the tank's values. Levels come first,
 * from setPartyLv, because buildRecords reads them to choose and fill the records. Each seat is
 * held twice, as an id in `ps.S_nowparty` and as an index in `party_in_cs`, and the two must
 * change together. recalculateStatus gathers the bonuses of all sources in one grid, derives the
 * values from it and saves.
 */
#include "camp/main/party.h"

#include <algorithm>

#include "core/status_grid.h"
#include "core/stock.h"
#include "core/tables/companions.h"
#include "core/tables/items.h"
#include "core/tables/tank.h"
#include "core/util.h"

namespace pelka::camp {
namespace {

constexpr int gaugePerSpirit = 300;
constexpr int baseGauge = 300'000;

// The curve is read at a hundredth of the level, and a twentieth of the base is added at any
// level. With a base of 1000, level 25 reads the curve at 0.25 and adds 50.
int statAtLevel(int base, int curve, int level) {
  const auto full = static_cast<float>(base);
  return toInt(Util::easing(curve, static_cast<float>(level) * 0.01f) * full) + toInt(full * 0.05f);
}

charStatus recordOf(int id) {
  using namespace companions;
  const int level = ps.S_charLv[id];
  const auto stat = [&](ParamColumn base, ParamColumn curve) {
    return statAtLevel(param[id][base], param[id][curve], level);
  };
  charStatus record{.id = id,
                    .name = std::string{charName[id][ShortName]},
                    .nameyomi = std::string{charName[id][Reading]},
                    .namefull = std::string{charName[id][FullName]},
                    .str = stat(Str, StrCurve),
                    .def = stat(Def, DefCurve),
                    .hp = stat(Hp, HpCurve),
                    .lv = level,
                    .rare = Util::getCharRank(id),
                    .abc = charNameOrder[id],
                    .join = ps.S_charJoin[id],
                    .entrance = {-1, 0, 0},
                    .spirit = spirit[id]};
  record.setdata();
  return record;
}

// Untrained nodes are added too, with the value in `levels[0]`, so each node needs that entry.
void addSkills(StatusGrid& grid) {
  for (int node = 0; node < ps.C_tankskillcount; ++node) {
    const tank::SkillNode& skill = tank::skill[node];
    grid.add(StatusGrid::Tank, {skill.status, skill.levels[Stock::skillLevel(node)].value});
  }
}

void addEquipment(StatusGrid& grid, int type) {
  const auto level = Stock::equipmentLevel(type);
  if (!level) return;
  for (const StatusBonus bonus : items::param[type][*level]) {
    // The first None ends the row; nothing after it is read.
    if (bonus.status == Status::None) break;
    // Shot shapes do not add up: the first piece to give one decides.
    if (bonus.status != Status::ShotType || grid.at(StatusGrid::Equipment, Status::ShotType) == 0)
      grid.add(StatusGrid::Equipment, bonus);
  }
}

void addCompanion(StatusGrid& grid, const charStatus& companion) {
  grid.add(StatusGrid::Party, {Status::Hp, companion.hp});
  grid.add(StatusGrid::Party, {Status::Attack, companion.str});
  grid.add(StatusGrid::Party, {Status::Defence, companion.def});
  for (const StatusBonus bonus : companions::factor[companion.id]) grid.add(StatusGrid::Party, bonus);
}

}  // namespace

// The level is the number of table entries below the experience, which needs an ascending table.
// If it began 0, 10, 30, then 10 points would give level 1 and 11 points level 2.
void Party::setPartyLv() {
  std::ranges::transform(ps.S_charExp, ps.S_charLv.begin(), [](int experience) {
    return static_cast<int>(std::ranges::lower_bound(companions::expTable, experience) -
                            companions::expTable.begin());
  });
}

void Party::buildRecords() {
  cs.clear();
  // Id 0 is left out because it marks an empty seat in the save.
  for (int id = 1; id < companions::count; ++id)
    if (ps.S_charLv[id] > 0 && Util::getCharRank(id) >= 0) cs.push_back(recordOf(id));
  resetParty_in_cs();
}

// A rider who is not in the list gets `emptySeat` here but keeps the seat in the save.
void Party::resetParty_in_cs() {
  for (int seat = 0; seat < seatCount; ++seat)
    party_in_cs[seat] = indexOf(ps.S_nowparty[seat]).value_or(emptySeat);
}

std::optional<int> Party::indexOf(int character) const {
  const auto found = std::ranges::find(cs, character, &charStatus::id);
  if (found == cs.end()) return std::nullopt;
  return static_cast<int>(found - cs.begin());
}

void Party::seatCompanion(int seat, int index) {
  // Vacating comes before seating: if the companion already sits in this very seat, the reverse
  // order would empty it again.
  for (int other = 0; other < seatCount; ++other)
    if (party_in_cs[other] == index) vacate(other);
  party_in_cs[seat] = index;
  ps.S_nowparty[seat] = cs[index].id;
}

void Party::vacate(int seat) {
  party_in_cs[seat] = emptySeat;
  ps.S_nowparty[seat] = 0;
}

void Party::recalculateStatus(Sources flg) {
  const auto counts = [flg](Sources source) { return flg == Sources::All || flg == source; };
  StatusGrid grid;
  if (counts(Sources::Skills)) addSkills(grid);
  if (counts(Sources::Equipment))
    for (const int type : ps.S_nowequip) addEquipment(grid, type);
  // Closed seats are emptied before the party is added, so their riders give no bonus. At rank 1,
  // seats 0 and 1 stay and 2 and 3 are vacated.
  for (int seat = grid.at(StatusGrid::Tank, Status::TankRank) + 1; seat < seatCount; ++seat) vacate(seat);
  if (counts(Sources::Party))
    for (const int index : party_in_cs)
      if (index != emptySeat) addCompanion(grid, cs[index]);
  if (counts(Sources::Trophies)) grid.addBonusTrophies();

  grid.deriveTank(mainCampSpeed);
  deriveSpirit();
  Util::saveData(SaveOp::Save);
}

void Party::deriveSpirit() const {
  // The fallback to entry 0 below needs at least one entry.
  if (cs.empty()) return;
  const auto gauge = [](int spirit, int base = 0) {
    return static_cast<float>(spirit * gaugePerSpirit + base);
  };
  for (int seat = 0; seat < seatCount; ++seat) {
    if (ps.S_nowparty[seat] == 0) continue;
    // A rider who is not listed borrows the values of the first who is.
    const int index = party_in_cs[seat] == emptySeat ? 0 : party_in_cs[seat];
    // A common spirit of 20 and a rider at level 30 give 50, and so a third gauge of 50 * 300 +
    // 300000 = 315000.
    ps.P_spirit[seat] = ps.P_commonspirit + spirit_additional(index);
    ps.P_spiritdiv[seat] = {gauge(cs[index].spirit[0]), gauge(cs[index].spirit[1]),
                            gauge(ps.P_spirit[seat], baseGauge)};
  }
}

}  // namespace pelka::camp
