#pragma once

#include <array>

#include "camp/main/menu.h"

namespace pelka::camp {

/// All of the tank's values, and over them the list of its special effects.
class StatusSheet : public SubPanel {
 public:
  StatusSheet();

  void ta_m_showStatus();

 private:
  void buildPortrait();
  void buildValues();
  void buildFactorList();

  void showPortrait();
  /// Returns the number of lines.
  int fillFactorList();
  void ta_s_showFactorList() { factorPanel_->open(); }
  /// Adds a line to the list and returns its text.
  Text& ta_s_showFactorListSub(int status);

  Image* ta_s_i_tankLv = nullptr;
  Image* ta_s_i_shotType = nullptr;
  Text* shotName_ = nullptr;
  std::array<Image*, 5> ta_s_i_tankHp{};
  Image* ta_s_i_tankHitArea = nullptr;
  Text* ta_s_t_statustext = nullptr;
  SubPanel* factorPanel_ = nullptr;
  ScrollList* ta_s_g_factorList = nullptr;
  Text* noFactors_ = nullptr;
};

}  // namespace pelka::camp
