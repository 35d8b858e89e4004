#pragma once

#include "camp/main/menu.h"

namespace pelka::camp {

class StageSelect;

/// The notice, and the ways to the stage select, the other camps, the settings and the debug console.
class HomeMenu : public Menu {
 public:
  HomeMenu(CampMgr& camp, Widget& subPanels);

  /// Offers what the story has opened so far, and sets the stage select from the save.
  void welcome();
  void setNotice(std::string notice) { al_homeMessage->setText(std::move(notice)); }
  void showTank() { tank_->SetSprite(tankPicture()); }
  /// The stage select's sortie follows the global one.
  void allowSortie(bool allowed) { stageSelectButton_->interactable = allowed; }

 private:
  void buildButtons();
  void showStageSelect();

  Text* al_homeMessage = nullptr;
  Image* tank_ = nullptr;
  Button* stageSelectButton_ = nullptr;
  Button* workshopButton_ = nullptr;
  Button* challengeButton_ = nullptr;
  StageSelect* stageSelect_ = nullptr;
};

}  // namespace pelka::camp
