/*
 * Reads and writes small numbers packed into the int arrays of ps. The accessors build a
 * short-lived Fields view over one array, with the field width as template argument, and leave the
 * range check, shift and mask to it. The view owns nothing, so a change lands directly in ps. The
 * entry functions hand out the raw field, while equipmentLevel and skillLevel cap it to what the
 * tables hold.
 */
#include "core/stock.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/tables/items.h"
#include "core/tables/tank.h"
#include "core/tables/trophy.h"

namespace pelka::Stock {
namespace {

/// Words seen as a run of unsigned fields of `Bits` bits, the first in the lowest bits of the first word.
template <int Bits>
class Fields {
 public:
  explicit Fields(std::span<int> words) : words_(words) {}

  [[nodiscard]] int get(std::int64_t index) const {
    // With 4-bit fields, index 9 is in word 1 at shift 4.
    return holds(index) ? static_cast<int>((word(index) >> shift(index)) & mask) : 0;
  }

  void set(std::int64_t index, int value) {
    if (!holds(index)) return;
    // Clamped so that a large value can't spill into the neighbouring field; a negative one
    // becomes 0.
    const auto field = static_cast<std::uint32_t>(std::clamp<int>(value, 0, mask));
    words_[index / perWord] =
        static_cast<int>((word(index) & ~(mask << shift(index))) | field << shift(index));
  }

 private:
  static constexpr int perWord = 32 / Bits;
  static constexpr std::uint32_t mask = (1U << Bits) - 1;

  static int shift(std::int64_t index) { return Bits * static_cast<int>(index % perWord); }
  [[nodiscard]] bool holds(std::int64_t index) const { return index >= 0 && hasRow(words_, index / perWord); }
  [[nodiscard]] std::uint32_t word(std::int64_t index) const {
    return static_cast<std::uint32_t>(words_[index / perWord]);
  }

  std::span<int> words_;
};

/// Materials and companions both keep eight fields for each id. -1 when the tier would reach a neighbour's.
std::int64_t tierIndex(int id, int tier) {
  // Id 1 with tier 3 gives 11. The product is 64-bit, so a huge id can't overflow before Fields
  // checks the range, and Fields refuses -1.
  return tier >= 0 && tier < qualityCount ? std::int64_t{id} * qualityCount + tier : -1;
}

// Whole words are skipped, so bonus 0 is the lowest bit of the word that holds firstBonus.
Fields<1> bonusTrophies() { return Fields<1>{std::span{ps.S_trophy}.subspan(trophy::firstBonus / 32)}; }

}  // namespace

int materialCount(int id, int quality) { return Fields<16>{ps.S_materialitem}.get(tierIndex(id, quality)); }

void setMaterialCount(int id, int quality, int count) {
  Fields<16>{ps.S_materialitem}.set(tierIndex(id, quality), count);
}

void mirrorPoints() {
  ps.S_materialitem[0] = static_cast<int>(ps.L_score);
  ps.S_materialitem[1] = 0;
}

int equipmentEntry(int type) { return Fields<4>{ps.S_equipitem}.get(type); }

void setEquipmentEntry(int type, int entry) { Fields<4>{ps.S_equipitem}.set(type, entry); }

std::optional<int> equipmentLevel(int type) {
  const int entry = equipmentEntry(type);
  // A negative type also ends here, because its entry reads as 0.
  if (entry == 0 || type == 0 || type >= items::typeCount) return std::nullopt;
  return std::min(entry - 1, items::maxLevel);
}

int skillEntry(int node) { return Fields<4>{ps.S_tankLv}.get(node); }

void setSkillEntry(int node, int entry) { Fields<4>{ps.S_tankLv}.set(node, entry); }

int skillLevel(int node) {
  return hasRow(tank::skill, node) ? std::min(skillEntry(node), tank::skill[node].lastLevel()) : 0;
}

void holdAtRarity(int character, int rarity) {
  // Sets one byte and leaves the marks of the other rarities alone.
  Fields<8>{ps.S_charRare}.set(tierIndex(character, rarity), 1);
}

bool hasBonusTrophy(int bonus) { return bonusTrophies().get(bonus) != 0; }

void setBonusTrophy(int bonus, bool held) { bonusTrophies().set(bonus, held ? 1 : 0); }

}  // namespace pelka::Stock
