/*
 * Turns the choice of a level and an area into `ps.S_stageNumber` and shows the player's progress.
 * `s_m_init` reads its state from `ps` alone, so it can be run again after any change there.
 */
#include "hub/challenge/stage_menu.h"

#include <fmt/format.h>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/tables/companions.h"
#include "core/util.h"

namespace pelka {
namespace {

constexpr int noLevelChosen = 999;
constexpr int stagesPerLevel = 1000, stagesPerArea = 10;

}  // namespace

bool opensNextLevel(int level) {
  constexpr int firstTenAreas = 0b11'1111'1111;
  // Areas are bits, the first being bit 0. Nine of the first ten make at most 1022, which is too
  // little; all ten make 1023, and any later area alone is at least 1024.
  return ps.S_charExp[level] >= firstTenAreas;
}

void StageMenu::s_m_init() {
  int highestOpen = 0;
  // Level 0 has no level before it, so its button is left as it is.
  for (int level = 1; level < enemyL::tierCount; ++level) {
    s_m_b_selectLvButton[level]->active = opensNextLevel(level - 1);
    if (s_m_b_selectLvButton[level]->active) highestOpen = level;
  }
  if (ps.L_selectStageLv == noLevelChosen) ps.L_selectStageLv = highestOpen;
  for (int level = 0; Button * button : s_m_b_selectLvButton)
    button->SetSprite(level++ == ps.L_selectStageLv ? ui::Face::Primary : ui::Face::Plain);

  int cleared = 0;
  for (int area = 0; const AreaCard& card : areas_) {
    const bool isCleared = Util::GetFlg(nearestRow(ps.S_charExp, ps.L_selectStageLv), area++);
    card.s_m_t_clearText->setText(isCleared ? "CLEAR" : "");
    card.stamp->active = isCleared;
    if (isCleared) ++cleared;
  }
  tally_->setText(fmt::format("{} / {}", cleared, areaCount));
}

void StageMenu::s_m_stageLvSelect(int level) {
  ps.L_selectStageLv = level;
  s_m_init();
  // The start button must never lead to a level other than the marked one.
  if (isSubPanelUp()) s_m_stageSelect(Util::areaOf(ps.S_stageNumber));
}

void StageMenu::s_m_stageSelect(int area) {
  // Level index 2 and area index 3 give 2000 + 30 + 1 = 2031.
  ps.S_stageNumber = ps.L_selectStageLv * stagesPerLevel + area * stagesPerArea + 1;
  showBoss(area);
  s_s_t_bossName->setText(std::string(companions::charName[enemyL::conv[area]][companions::FullName]));
  s_s_t_bossLv->setText(fmt::format("Lv{}", ps.L_selectStageLv + 1));
  if (!isSubPanelUp()) subPanel_->play("Show");
}

}  // namespace pelka
