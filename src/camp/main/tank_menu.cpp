/*
 * Runs the skill tree's menu: it fills the summary and the detail panel, raises a skill and resets
 * them all. Pressing a node leads to ta_m_showDetail, which remembers the node for the upgrade
 * button. Both the upgrade and the reset write the levels first and then call levelsChanged, which
 * recalculates the status and starts the countdown that the rows share. When that has run out,
 * step lays the list out once more.
 */
#include "camp/main/tank_menu.h"

#include <fmt/format.h>

#include <bit>

#include "camp/main/camp_mgr.h"
#include "camp/main/skill_tree.h"
#include "camp/main/tank_list_setter.h"
#include "core/bounds.h"
#include "core/stock.h"

namespace pelka::camp {
namespace {

constexpr int rowRefreshes = 200;

std::string descriptionOf(const tank::SkillNode& skill) {
  if (skill.status != Status::Functions) return std::string{tank::skilltext[skill.status].detail};
  // For this status the value is a flag, and the position of its lowest set bit picks the text. A
  // value of 4 has bit 2 set and so takes row 3.
  const int bit = std::countr_zero(static_cast<unsigned>(skill.levels[1].value));
  return std::string{nearestRow(tank::skilltitle_subtext, bit + 1).detail};
}

std::string effectText(const tank::SkillNode& skill, tank::SkillLevel level) {
  return Util::getStatusReadValue(skill.status, static_cast<float>(level.value), false);
}

std::string pointsText() {
  const int points = SkillTree::availablePoints();
  return fmt::format("<color={}>{}</color>", points <= 0 ? "#990000ff" : "#000000ff", points);
}

}  // namespace

void TankMenu::ta_m_setCustomList() {
  // Rows are added without clearing the list, so a second call would double them.
  for (int row = 0; row < SkillTree::rowCount(); ++row)
    ta_m_g_mainArea->content.add<tankListSetter>(*this, row);
}

void TankMenu::ta_m_tankStatusPart() {
  // The rate is padded with zeros to five characters, so 7.5 reads 007.5 and 100 reads 100.0.
  ta_m_t_customprogress->setText(fmt::format("強化率\n<size=60>{:05.1f}%</size>", SkillTree::trainingRate()));
  ta_m_t_statuspart->setText(fmt::format("体　力：{}\n攻撃力：{}\n防御力：{}", Util::numberText(ps.P_maxhp),
                                         ps.P_shotpower, ps.P_defence));
  points_->setText(pointsText());
}

void TankMenu::ta_m_setInitText() {
  ta_m_t_customprogress->setText("");
  ta_m_t_statuspart->setText("");
}

void TankMenu::ta_m_showDetail(int node) {
  detailPanel_->open();
  ta_m_currentIndex = node;
  // Also sets the upgrade button. The result guards the reads of level + 1 below, which a node at
  // its last level does not have.
  const bool canRise = ta_s_canCustom(node);
  const tank::SkillNode& skill = tank::skill[node];
  const int level = Stock::skillLevel(node);
  const DetailTexts& texts = ta_s_t_detailtext;
  detailIcon_->SetSprite(statusIcon(skill.status));
  texts.title->setText(oneLine(Util::getCustomTitleText(node)));
  texts.description->setText(descriptionOf(skill));
  texts.level->setText(std::to_string(level));
  texts.effect->setText(level == 0 ? "未開放" : effectText(skill, skill.levels[level]));
  texts.cost->setText(canRise ? fmt::format("{}pt", skill.levels[level + 1].cost) : "---");
  texts.nextEffect->setText(canRise ? effectText(skill, skill.levels[level + 1]) : "---");
  texts.points->setText(pointsText());
}

bool TankMenu::ta_s_canCustom(int node) {
  const bool canRise = SkillTree::nextLevel(node).has_value();
  const bool affordable = SkillTree::canAffordNextLevel(node);
  const char* obstacle = canRise ? "ポイント不足" : "レベルMAX";
  ta_s_b_custombutton->interactable = affordable;
  ta_s_b_custombutton->caption.setText(affordable ? "アップグレード" : obstacle);
  // Tells whether a next level exists, not whether it can be paid for, so the cost and the next
  // effect are shown even to a player who lacks the points.
  return canRise;
}

void TankMenu::ta_s_tankCustom() {
  Util::playSe(Sfx::PowerUp);
  // The level must be stored before the calls below, since the status, the rows and the panel are
  // all worked out from it.
  Stock::setSkillEntry(ta_m_currentIndex, Stock::skillLevel(ta_m_currentIndex) + 1);
  levelsChanged();
  ta_m_showDetail(ta_m_currentIndex);
  maintl.followTutorial();
}

void TankMenu::ta_s_tankSkillReset() {
  ps.S_tankLv = {};
  levelsChanged();
  resetPanel_->close();
}

void TankMenu::levelsChanged() {
  maintl.recalculateStatus();
  ta_m_listRefresh = rowRefreshes;
  ta_m_islistRefresh = true;
}

void TankMenu::step() {
  // The counter is tested first, so the flag stays set until the rows are done and is then cleared
  // by the one rebuild. Rows may have gained or lost their size by then.
  if (ta_m_listRefresh <= 0 && std::exchange(ta_m_islistRefresh, false)) ta_m_g_mainArea->rebuildLayout();
}

}  // namespace pelka::camp
