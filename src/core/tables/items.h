#pragma once

#include <array>
#include <string_view>

#include "core/status.h"

/// Equipment by type (0 is the empty slot) and level, and materials by id.
namespace pelka::items {

inline constexpr int typeCount = 18;
inline constexpr int maxLevel = 10;
/// The item id of a piece of equipment is this plus its type.
inline constexpr int equipmentBase = 500;
/// The quality that marks a requirement as a piece of equipment.
inline constexpr int prerequisiteQuality = 10;

constexpr bool isEquipment(int itemId) { return itemId > equipmentBase && itemId <= 800; }

/// Slots of a `param` row. The extra bonuses fill the slots from `FirstExtraSlot` without gaps.
enum Slot { AttackSlot, DefenceSlot, HpSlot, FirstExtraSlot };

/// A row of a recipe: pieces of a material, or equipment that must be held at level `count`. All 0 when
/// unused.
struct Requirement {
  int id = 0;
  int quality = 0;
  int count = 0;
};

template <class Row>
using PerTypeAndLevel = std::array<std::array<Row, maxLevel + 1>, typeCount>;

extern const PerTypeAndLevel<std::array<StatusBonus, 10>> param;
/// Level 0 creates the piece; level L improves it from L - 1. No recipe names an (id, quality) pair twice.
extern const PerTypeAndLevel<std::array<Requirement, 6>> necessary;
extern const std::array<std::string_view, 30> eqItemName;
extern const std::array<std::string_view, 55> materialName;
extern const std::array<std::string_view, 55> materialDetail;

}  // namespace pelka::items
