/*
 * Spends L_score on the levels in S_tankLv and writes both to the cards. A press arms a hold,
 * which repeatLongTap() turns into repeated purchases until the button is released or a purchase
 * is refused. Every attempt ends in recalculateStatus_, even a refused one.
 */
#include "hub/challenge/upgrade_menu.h"

#include <fmt/format.h>

#include "core/sound.h"

namespace pelka {
namespace {

constexpr int framesBeforeRepeat = 100;
constexpr int framesPerRepeat = 2;

}  // namespace

void UpgradeMenu::e_m_init() {
  for (int id = 0; id < upgradeCount; ++id) {
    const UpgradeKind& kind = upgradeKinds[id];
    cards_[id].e_m_enhanceValue->setText(
        fmt::format("{}({})", kind.title, std::int64_t{ps.S_tankLv[id]} + kind.shownFrom));
    cards_[id].e_m_enhanceButton->caption.setText(isAtCap(id) ? "(MAX)"
                                                              : fmt::format("必要点数({})", nextPrice(id)));
  }
  e_m_enhanceButtonRefresh();
}

void UpgradeMenu::e_m_enhanceButtonRefresh() {
  for (int id = 0; id < upgradeCount; ++id) {
    Button& button = *cards_[id].e_m_enhanceButton;
    button.interactable = canBuy(id);
    button.SetSprite(button.interactable ? ui::Face::Primary : ui::Face::Plain);
  }
}

void UpgradeMenu::e_m_enhanceExecution(int id) {
  e_m_selectId = id;
  if (canBuy(id)) {
    // The price depends on the level, so it has to be deducted before the level rises.
    ps.L_score -= nextPrice(id);
    ++ps.S_tankLv[id];
  } else {
    // Ends the hold, so that the button must be pressed again before purchases repeat.
    e_m_PushUp();
  }
  recalculateStatus_();
}

void UpgradeMenu::e_m_PushDown(int id) {
  e_m_selectId = id;
  e_m_isLongTap = true;
}

void UpgradeMenu::e_m_PushUp() {
  e_m_isLongTap = false;
  e_m_longTapCount = 0;
}

void UpgradeMenu::repeatLongTap() {
  if (!e_m_isLongTap) return;
  ++e_m_longTapCount;
  // The first repeat comes on frame 102, because 101 is odd, and the next on 104 and 106.
  if (e_m_longTapCount <= framesBeforeRepeat || e_m_longTapCount % framesPerRepeat != 0) return;
  Util::playSe(Sfx::EnemyShot);
  e_m_enhanceExecution(e_m_selectId);
}

void UpgradeMenu::e_m_showStatus() {
  // The panel reads derived values, which have to be current before refresh().
  recalculateStatus_();
  statusPanel_->refresh();
  statusPanel_->play("Show");
}

}  // namespace pelka
