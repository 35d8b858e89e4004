#pragma once

#include <array>
#include <string_view>

#include "core/status.h"

/// The texts of the status ids, and the main camp's skill tree.
namespace pelka::tank {

struct SkillText {
  std::string_view title;  // may hold a line break
  std::string_view detail;
};

inline constexpr int maxSkillLevel = 10;

struct SkillLevel {
  int value = 0;  // the whole bonus at this level; 0 when the node has no such level
  int cost = 0;   // skill points to reach it from the level below
};

struct SkillNode {
  int status = Status::None;
  std::array<SkillLevel, maxSkillLevel + 1> levels{};  // by level; level 0 gives and costs nothing

  [[nodiscard]] constexpr int lastLevel() const {
    int level = 0;
    while (level < maxSkillLevel && levels[level + 1].value != 0) ++level;
    return level;
  }
};

/// By status id.
extern const std::array<SkillText, Status::count> skilltext;
/// The tank functions, by the bit length of their value.
extern const std::array<SkillText, 7> skilltitle_subtext;
/// The special effects, by the bit length of their value.
extern const std::array<SkillText, 10> skilltitle_sptext;
/// The icon of each status id.
extern const std::array<int, Status::count> skillIcon;
/// Row r of the tree holds the nodes 2r and 2r + 1.
extern const std::array<SkillNode, 66> skill;

}  // namespace pelka::tank
