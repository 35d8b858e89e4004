#pragma once

#include <optional>

/// The packed arrays of `ps`, by name. An index outside its array reads as 0 and is not written.
namespace pelka::Stock {

inline constexpr int materialIdCount = 128;
inline constexpr int qualityCount = 8;

int materialCount(int id, int quality);
/// The count stops at 0 and at 65535.
void setMaterialCount(int id, int quality, int count);
/// Material 0's qualities 0 to 3 share their words with the points. This brings them up to date with
/// `ps.L_score`, as every save does.
void mirrorPoints();

/// As stored, 0..15: the level + 1, or 0 when the type is not owned.
int equipmentEntry(int type);
void setEquipmentEntry(int type, int entry);
/// A level that may index the `items` tables. Empty when the type is not owned or has no row there.
std::optional<int> equipmentLevel(int type);

/// As stored, 0..15. The challenge camp's upgrades share these words, so it may be past the node's levels.
int skillEntry(int node);
void setSkillEntry(int node, int entry);
/// A level that the node really has; 0 for a node outside the tree.
int skillLevel(int node);

/// Marks a companion as held at a rarity 0..7, for `Util::getCharRank` to find.
void holdAtRarity(int character, int rarity);

/// Bonus trophies are numbered 0..31.
bool hasBonusTrophy(int bonus);
void setBonusTrophy(int bonus, bool held);

}  // namespace pelka::Stock
