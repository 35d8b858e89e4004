/*
 * Turns stage numbers, item codes and the state in `ps` into the numbers of the game. A stage
 * selects a tier of the enemy tables and an area whose rate scales the row found there. The tank's
 * getters adjust the `ps` fields filled by StatusGrid::deriveTank at every call, so the stored
 * fields stay unscaled. Only doShake writes to `ps`.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/stock.h"
#include "core/tables/enemy.h"
#include "core/tables/enemyL.h"
#include "core/tables/items.h"
#include "core/util.h"
#include "platform/services.h"

namespace pelka::Util {
namespace {

// The lowest bit of each field of an item code. The count begins at bit 0.
constexpr int qualityShift = 16;
constexpr int idShift = 19;
constexpr int removeShift = 30;

/// The order of these steps decides the 32-bit rounding, and with it the result.
int scaledByArea(int base, int stage, float rateDivisor) {
  const float factor = static_cast<float>(areaRate(stage)) / rateDivisor + 1;
  // The cap keeps the product within int. A rate of 50, a divisor of 100 and a base of 200 give
  // 300.
  return toInt(std::min(factor * static_cast<float>(base), 1e9f));
}

/// `value` times a number of thousandths.
float perMille(float value, std::int64_t thousandths) {
  return value * 0.001f * static_cast<float>(thousandths);
}

int perMille(int value, std::int64_t thousandths) {
  return toInt(perMille(static_cast<float>(value), thousandths));
}

// The two modes' efficiencies, wide enough to add to.
std::int64_t attackSkill() { return ps.P_superpower; }
std::int64_t defenceSkill() { return ps.P_superdefence; }

bool superAttack() { return ps.P_superswitch == TankMode::SuperAttack; }
bool superDefence() { return ps.P_superswitch == TankMode::SuperDefence; }

}  // namespace

// Areas repeat after 1000 stages: stage 1234 is area 23, and stage 1000 is area 0 again.
int areaOf(int stage) { return std::max(stage, 0) / 10 % 100; }

int areaRate(int stage) { return nearestRow(enemyL::rate, areaOf(stage)); }

int sTl(int stage) { return std::clamp(stage / 1000, 0, enemyL::tierCount - 1); }

int sTh(int rank, int stage) {
  return scaledByArea(nearestRow(enemyL::hitpoint[sTl(stage)], rank), stage, 100);
}

int sTs(int strength, int stage) {
  return scaledByArea(nearestRow(enemyL::shot[sTl(stage)], strength), stage, 400);
}

float sTp(int strength, int stage) {
  return static_cast<float>(scaledByArea(nearestRow(enemyL::power[sTl(stage)], strength), stage, 100));
}

int getBossId(int stage) {
  constexpr int areasWithOwnBoss = 15;
  const int area = areaOf(stage);
  return enemyL::conv[area < areasWithOwnBoss ? area : 0];
}

float getBossHp() {
  if (ps.bossHPmax == 0) return 0;
  return static_cast<float>(ps.bossHP) * 100 / static_cast<float>(ps.bossHPmax);
}

// Stages 1 to 5 give run 0, stage 6 gives run 1. The id is sought only among entries whose
// threshold is at or below the run, so the thresholds must ascend and both tables must keep the
// same order.
bool isSeenBoss(int id, int stage) {
  const int run = saturatingAdd(stage, 4) / 5 - 1;
  const auto& thresholds = enemy::newEnemyStageTable;
  const auto next = std::ranges::upper_bound(thresholds, run);
  if (next == thresholds.end()) return false;
  const auto seen = std::span{enemy::newEnemyStageId}.first(next - thresholds.begin());
  return std::ranges::find(seen, id) != seen.end();
}

// The fields are added, so a count above 65535 would carry into the quality. A material with id 3,
// rarity 2 and count 5 gives 1572864 + 131072 + 5 = 1703941, which itemDetail splits again.
int createItem(int id, int rare, int count, int sign) {
  const auto field = [](int value, int shift) { return static_cast<std::uint32_t>(value) << shift; };
  const int quality = items::isEquipment(id) ? 0 : rare;
  return static_cast<int>(field(count, 0) + field(quality, qualityShift) + field(id, idShift) +
                          field(sign, removeShift));
}

int itemDetail(int itemcode, ItemField field) {
  switch (field) {
    case ItemField::Id: return (itemcode >> idShift) & 0x7ff;
    case ItemField::Quality: return (itemcode >> qualityShift) & 7;
    case ItemField::Count: return itemcode & 0xffff;
    case ItemField::Remove: return (itemcode >> removeShift) & 1;
  }
  return 0;
}

int getMaterialStockNumber(int id, int quality) {
  if (!items::isEquipment(id)) return Stock::materialCount(id, quality);
  return std::max(Stock::equipmentEntry(id - items::equipmentBase) - 1, 0);
}

// Each character has two words with one byte per rarity, the lowest first, and the highest rarity
// with a byte above zero wins. A first word of 0 and a second of 256 give 5.
int getCharRank(int id) {
  if (!hasRow(ps.S_charRare, std::int64_t{id} * 2)) return -1;
  // The remainder keeps the sign, so a negative word holds none of its four rarities.
  for (int rarity = 7; rarity >= 0; --rarity)
    if ((ps.S_charRare[2 * id + rarity / 4] >> (8 * (rarity % 4))) % 256 > 0) return rarity;
  return -1;
}

// An attack skill of 200 gives 1500 thousandths. In super defence the loss shrinks as the skill
// grows and ends at 500, where the factor reaches 1.
int getShotpower() {
  if (superAttack()) return perMille(ps.P_shotpower, attackSkill() + 1300);
  if (superDefence() && defenceSkill() <= 500) return perMille(ps.P_shotpower, defenceSkill() + 500);
  return ps.P_shotpower;
}

int getShotoffset() {
  if (!superDefence() && !ps.C_isRew) return ps.P_shotoffset;
  auto power = static_cast<float>(ps.P_shotoffset);
  if (superDefence()) power *= 1.3f;
  if (ps.C_isRew) power *= 1.3f;
  return toInt(power);
}

// The pace divides, so a higher one shortens the wait. With a shot number of 5 and a stored
// interval of 1, the 7 frames become 5 at an attack skill of 100.
float getShotinterval() {
  float frames = 0.6f * ps.P_shotnumber + 4;
  if (ps.C_isRew) frames *= 0.6f;
  float pace = 1;
  if (superAttack()) pace = perMille(1.f, attackSkill() + 1300);
  if (superDefence() && defenceSkill() <= 100) pace = perMille(1.f, defenceSkill() + 800);
  return frames * (ps.P_shotinterval / pace);
}

int getDefence() {
  if (superAttack() && attackSkill() <= 500) return perMille(ps.P_defence, attackSkill() + 500);
  if (superDefence()) return perMille(ps.P_defence, 2 * defenceSkill() + 2000);
  return ps.P_defence;
}

float getRecovery() {
  if (superAttack() && attackSkill() <= 800) return perMille(ps.P_recovery, attackSkill() + 200);
  if (superDefence()) return perMille(ps.P_recovery, defenceSkill() + 1500);
  return ps.P_recovery;
}

// Defence 0 lets the whole damage through, 200 lets 400 / 640 or 62.5% through, and 500 a quarter.
// The extra term starts from 0 at 200, so the curve has no jump there.
float calcDamage(float dmg, int def) {
  float endurance = static_cast<float>(std::max(def, 0)) * 1.2f + 400;
  if (def > 200) endurance += static_cast<float>(2 * std::int64_t{def} - 400);
  if (ps.C_isRew) endurance *= 2;
  return static_cast<float>(static_cast<double>(dmg) / endurance * 400);
}

void doShake(int strength) {
  const float count = 10 * static_cast<float>(strength);
  // A longer shake that is still running gains 2 instead of being cut short.
  ps.doShakeCount = ps.doShakeCount > count ? ps.doShakeCount + 2 : count;
}

bool GetPar(float percent) { return randomFloat(0, 100) < percent; }

// The index wraps at 32, so 33 reads bit 1.
bool GetFlg(int bits, int index) { return (bits >> (index & 31)) % 2 == 1; }

int bitCount(int bits) { return std::popcount(static_cast<std::uint32_t>(bits)); }

float easing(int curve, float progress) {
  switch (curve) {
    case 0: return 0.5f - 0.5f * std::cos(progress * std::numbers::pi_v<float>);
    case 1: return progress;
    default: return 0;
  }
}

}  // namespace pelka::Util
