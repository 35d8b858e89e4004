/*
 * Answers what the skill tree shows, unlocks and costs, computed afresh from the held levels.
 * Nodes come in pairs, so row r consists of nodes 2r and 2r + 1.
 */
#include "camp/main/skill_tree.h"

#include "core/ps.h"
#include "core/stock.h"

namespace pelka::camp::SkillTree {
namespace {

constexpr int trainedLevel = 3;

bool isTrained(int node) {
  // A node with a single level is trained at 1, any other at 3.
  return Stock::skillLevel(node) >= (tank::skill[node].lastLevel() > 1 ? trainedLevel : 1);
}

}  // namespace

int rowCount() { return ps.C_tankskillcount / 2; }

bool isLocked(int row) { return row > 0 && !isTrained(topNode(row - 1)) && !isTrained(bottomNode(row - 1)); }

// The first two rows have no row two before them; testing that first keeps the node numbers from
// going negative.
bool isShown(int row) {
  return row < 2 || Stock::skillLevel(topNode(row - 2)) > 0 || Stock::skillLevel(bottomNode(row - 2)) > 0;
}

std::optional<tank::SkillLevel> nextLevel(int node) {
  const int level = Stock::skillLevel(node);
  if (level == tank::skill[node].lastLevel()) return std::nullopt;
  // Entry 0 stands for the untrained node, so the entry at `level + 1` is the next one to buy.
  return tank::skill[node].levels[level + 1];
}

bool canAffordNextLevel(int node) {
  const auto next = nextLevel(node);
  return next && availablePoints() >= next->cost;
}

int getSkillPointUsed() {
  int used = 0;
  for (int node = 0; node < ps.C_tankskillcount; ++node)
    for (int level = 1; level <= Stock::skillLevel(node); ++level)
      used += tank::skill[node].levels[level].cost;
  return used;
}

// This reads the stored sum, so `ps.P_skillPointUsed` has to be brought up to date after a level
// changes.
int availablePoints() { return ps.P_skillPoint - ps.P_skillPointUsed; }

float trainingRate() {
  int held = 0, all = 0;
  for (int node = 0; node < ps.C_tankskillcount; ++node) {
    held += Stock::skillLevel(node);
    all += tank::skill[node].lastLevel();
  }
  return static_cast<float>(held * 100) / static_cast<float>(all);
}

}  // namespace pelka::camp::SkillTree
