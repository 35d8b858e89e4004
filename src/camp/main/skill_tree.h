#pragma once

#include <optional>

#include "core/tables/tank.h"

/// The rules of the tank's skill tree, whose whole state is `ps.S_tankLv`.
namespace pelka::camp::SkillTree {

int rowCount();
constexpr int topNode(int row) { return 2 * row; }
constexpr int bottomNode(int row) { return 2 * row + 1; }

/// Until a node of the row before it is trained.
bool isLocked(int row);
/// Once the row two before it holds any level.
bool isShown(int row);

/// None at the node's last level.
std::optional<tank::SkillLevel> nextLevel(int node);
bool canAffordNextLevel(int node);

int getSkillPointUsed();
/// Below 0 when the challenge camp's upgrades read as more skills than were earned.
int availablePoints();
/// The percentage of all levels that is held.
float trainingRate();

}  // namespace pelka::camp::SkillTree
