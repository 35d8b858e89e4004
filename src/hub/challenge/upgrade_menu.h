#pragma once

#include "hub/challenge/page.h"
#include "hub/challenge/status_panel.h"
#include "hub/challenge/upgrades.h"

namespace pelka {

/// Where challenge points are spent.
class UpgradeMenu : public Page {
 public:
  /// `recalculateStatus` derives the tank, refreshes the menus and saves.
  explicit UpgradeMenu(std::function<void()> recalculateStatus);

  [[nodiscard]] Widget& subPanel() const { return *statusPanel_; }

  /// Shows the levels and prices.
  void e_m_init();
  void e_m_enhanceButtonRefresh();
  /// Buys one level, if it can be bought.
  void e_m_enhanceExecution(int id);
  void e_m_PushDown(int id);
  void e_m_PushUp();
  /// Once a frame: a button that has been held for long enough keeps buying.
  void repeatLongTap();
  void e_m_showStatus();

 private:
  struct Card {
    Text* e_m_enhanceValue = nullptr;  ///< The title and the level.
    ui::TextButton* e_m_enhanceButton = nullptr;
  };

  void addCard(Widget& board, int id);
  void addGuide();

  std::function<void()> recalculateStatus_;
  std::array<Card, upgradeCount> cards_;
  StatusPanel* statusPanel_ = nullptr;
  int e_m_selectId = 0;  ///< The upgrade last pressed or bought.
  bool e_m_isLongTap = false;
  int e_m_longTapCount = 0;  ///< Frames that the button has been held.
};

}  // namespace pelka
