#pragma once

#include <array>

#include "core/tables/enemyL.h"
#include "hub/challenge/page.h"

namespace pelka {

/// Whether the areas cleared at a level open the next: the first ten, or any one beyond them.
bool opensNextLevel(int level);

/// The choice of level and area, and the sub-panel that starts the battle.
class StageMenu : public Page {
 public:
  static constexpr int areaCount = 14;

  explicit StageMenu(std::function<void()> gameStart);

  [[nodiscard]] Widget& subPanel() const { return *subPanel_; }

  /// Shows the open levels, the selected one and its cleared areas.
  void s_m_init();
  void s_m_stageLvSelect(int level);
  void s_m_stageSelect(int area);

 protected:
  void arrange() override;

 private:
  struct AreaCard {
    Button* button = nullptr;
    Widget* stamp = nullptr;
    Text* s_m_t_clearText = nullptr;
  };

  [[nodiscard]] bool isSubPanelUp() const { return subPanel_->animator.state() == "Show"; }
  void showBoss(int area);

  void addLevelButton(Widget& board, int level);
  void addAreaCard(Widget& board, int area);
  void addTally(Widget& board);
  void addGuide();
  void addSubPanel(std::function<void()> gameStart);

  std::array<Button*, enemyL::tierCount> s_m_b_selectLvButton{};
  std::array<AreaCard, areaCount> areas_;
  Text* tally_ = nullptr;
  Widget* subPanel_ = nullptr;
  Image* s_s_i_bossChar = nullptr;
  Text* s_s_t_bossName = nullptr;
  Text* s_s_t_bossLv = nullptr;
  Text* areaTitle_ = nullptr;
};

}  // namespace pelka
