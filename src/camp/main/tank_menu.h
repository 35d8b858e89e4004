#pragma once

#include "camp/main/menu.h"

namespace pelka::camp {

class StatusSheet;

/// The skill tree, with the panels that raise a skill and that take all points back.
class TankMenu : public Menu {
 public:
  TankMenu(CampMgr& camp, Widget& subPanels);

  /// So many more times will a row refresh itself; all rows count it down together.
  int ta_m_listRefresh = 0;

  /// Creates the rows.
  void ta_m_setCustomList();
  /// Refreshes the training rate, the summary and the points.
  void ta_m_tankStatusPart();
  void ta_m_setInitText();
  void ta_m_showDetail(int node);

 protected:
  void step() override;

 private:
  struct DetailTexts {
    Text *title, *description, *level, *effect, *cost, *nextEffect, *points;
  };

  void buildFooter();
  void buildDetail(Widget& subPanels);
  void buildResetPanel(Widget& subPanels);

  /// Sets the upgrade button for a node; false when the node has no next level.
  bool ta_s_canCustom(int node);
  /// The upgrade button.
  void ta_s_tankCustom();
  void ta_m_showTankSkillReset() { resetPanel_->open(); }
  void ta_s_tankSkillReset();
  void levelsChanged();

  int ta_m_currentIndex = 0;        ///< The node in the detail panel.
  bool ta_m_islistRefresh = false;  ///< The list is to be laid out anew when the rows are done.

  ScrollList* ta_m_g_mainArea = nullptr;
  Text* ta_m_t_customprogress = nullptr;
  Text* ta_m_t_statuspart = nullptr;
  Text* points_ = nullptr;
  SubPanel* detailPanel_ = nullptr;
  Image* detailIcon_ = nullptr;
  DetailTexts ta_s_t_detailtext{};
  ui::TextButton* ta_s_b_custombutton = nullptr;
  SubPanel* resetPanel_ = nullptr;
  StatusSheet* statusSheet_ = nullptr;
};

}  // namespace pelka::camp
