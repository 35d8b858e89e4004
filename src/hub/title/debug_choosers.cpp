/*
 * Writes hand-picked tank values and a stage number straight into ps and shows the result. Each
 * change method moves its own index within its range, derives the ps values from it and ends with
 * refresh, which rereads ps. Until a chooser is used, ps keeps the values it had, whatever the
 * indices say.
 */
#include "hub/title/debug_choosers.h"

#include <fmt/core.h>

#include "core/ps.h"
#include "core/util.h"

namespace pelka {
namespace {

constexpr int highestLevel = 10;
constexpr int difficultyCount = 8;

// The name and the stage number of each difficulty.
constexpr std::array<std::string_view, difficultyCount> nannido{"VeryEasy", "Easy",    "Normal", "Hard",
                                                                "VeryHard", "Lunatic", "Extra",  "Phantasm"};
constexpr std::array<int, difficultyCount> nannidolv{1, 101, 301, 1001, 2001, 5001, 10001, 50001};
// The name of each shot shape.
constexpr std::array<std::string_view, 3> shotstr{"通常", "集中", "拡散"};

std::string tankValues() {
  std::string lines;
  // The order must match the column of captions in the dialog's layout, since the two columns are
  // joined only by line position.
  for (const float value : {ps.P_maxhp, static_cast<float>(ps.P_shotpower), static_cast<float>(ps.P_defence),
                            static_cast<float>(ps.P_shotoffset), ps.P_shotnumber, ps.P_shotinterval,
                            ps.P_movespeed, ps.P_hitarea})
    lines += Util::numberText(value) + "\n";
  return lines;
}

}  // namespace

void DebugChoosers::changelv(int changevalue) {
  lv = std::clamp(saturatingAdd(lv, changevalue), 1, highestLevel);
  const auto level = static_cast<float>(lv);
  // Health grows with the cube of the level: 110 at level 1, 10100 at level 10. The current health
  // is filled up as well.
  ps.P_nowhp = ps.P_maxhp = 10 * level * level * level + 100;
  ps.P_defence = 25 * lv;
  ps.P_shotpower = ps.P_shotoffset = 20 * lv + 100;
  ps.P_shotnumber = level + 2;
  ps.P_shotinterval = 10 - 0.75f * level;
  ps.P_hitarea = 1 - 0.07f * level;
  ps.P_movespeed = 0.02f + 0.01f * level;
  refresh();
}

void DebugChoosers::changeenlv(int changevalue) {
  enlv = std::clamp(saturatingAdd(enlv, changevalue), 0, difficultyCount - 1);
  ps.S_stageNumber = nannidolv[enlv];
  refresh();
}

void DebugChoosers::changeshot() {
  // Wraps from the last shape to the first, while level and difficulty stop at their ends.
  shotnum = (shotnum + 1) % static_cast<int>(shotstr.size());
  ps.P_shottype = shotnum;
  refresh();
}

void DebugChoosers::refresh() {
  t_pstatus->setText(tankValues());
  t_chlv->setText(fmt::format("ペルカレベル：{}", lv));
  t_enlv->setText(fmt::format("難易度：{}", nannido[enlv]));
  t_shotpattern->setText(fmt::format("自機ショット：{}", shotstr[shotnum]));
}

}  // namespace pelka
