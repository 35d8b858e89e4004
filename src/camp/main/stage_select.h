#pragma once

#include <array>

#include "camp/main/menu.h"

namespace pelka::camp {

/// Chooses a run of five stages, up to the highest reached, and shows its boss.
class StageSelect : public SubPanel {
 public:
  explicit StageSelect(CampMgr& camp);

  /// With `init` the slider is first set from the save; without, nothing happens unless a refresh is due.
  void wp_m_setValues(bool init);

 protected:
  void step() override { wp_m_setValues(false); }

 private:
  void buildBoss();
  void buildSlider();

  [[nodiscard]] int chosenStage() const;
  void refresh();
  void wp_m_changeSlider() { wp_m_changeflg = true; }
  /// Moves by so many runs; 0 goes back to the current stage's.
  void wp_m_setStageNumber(int runs);
  /// Names drop 1, 2 or 3 of the boss; any other number names none.
  void wp_m_setItemName(int num);
  void wp_m_gamestart();

  CampMgr& maintl;              ///< The main camp.
  int showbossid = 0;           ///< The boss shown.
  bool wp_m_changeflg = false;  ///< A refresh is due.

  Slider* wp_m_selectStage = nullptr;
  Text* wp_m_nowSelectStage = nullptr;
  Text* wp_m_maxStageValue = nullptr;
  Text* wp_m_dropItemName = nullptr;
  Text* wp_m_bossNameText = nullptr;
  Image* wp_m_bossImage = nullptr;
  std::array<Image*, 3> wp_m_bossDrop{};
};

}  // namespace pelka::camp
