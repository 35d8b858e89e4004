#pragma once

#include "camp/main/menu.h"
#include "camp/main/party.h"
#include "core/functions.h"

namespace pelka {

namespace ui {
class SettingsOverlay;
class Tabs;
}  // namespace ui

namespace camp {
class CompanionMenu;
class DebugConsole;
class EquipmentMenu;
class GuidedTutorial;
class HomeMenu;
class TankMenu;
}  // namespace camp

/// The main camp, scene "Enhance": four menus beside the global buttons, and the ways out.
class CampMgr : public functions {
 public:
  /// The 16:9 layout, kept against the left edge of a wider screen. The global buttons stand in it.
  static constexpr Place buttonFrame{640, 0, 1280, 720, Anchor::Left};
  /// By menu.
  static constexpr std::array<float, 4> menuButtonY{195, -125, -20, 85};

  CampMgr();

  camp::Party party;

  /// Derives the tank's values, saves, and refreshes whatever shows them.
  void recalculateStatus(camp::Sources flg = camp::Sources::All);
  /// Switches to a menu.
  void gmButton(int index);

  /// The menus call this after a change that the guided tutorial may be waiting for.
  void followTutorial();
  /// Disables every global button but those of this menu and the later ones.
  void allowMenusFrom(camp::MenuId::Index first);
  void allowSortie();
  [[nodiscard]] camp::HomeMenu& home() const { return *home_; }

  void menuOpen(bool open);
  void d_showDebugMenu(bool close);

  void gameStart() { gameStartAt(ps.S_stageNumber); }
  void gameStartAt(int stage);
  void gotoWorkShop();
  void gotoChallengeCamp();
  void gotoStory();

 protected:
  void setUp() override;

 private:
  void buildMenus(Widget& canvas);
  void buildGlobalButtons(Widget& canvas);
  void depart(Sfx sound, std::string sceneName);

  ui::Tabs* tabs_ = nullptr;
  Button* sortieButton_ = nullptr;
  camp::HomeMenu* home_ = nullptr;
  camp::EquipmentMenu* equipment_ = nullptr;
  camp::CompanionMenu* companions_ = nullptr;
  camp::TankMenu* tank_ = nullptr;
  camp::GuidedTutorial* tutorial_ = nullptr;
  ui::SettingsOverlay* s_r_configovl = nullptr;
  camp::DebugConsole* d_DebugConsole = nullptr;
  Widget* nextstageAnim = nullptr;  ///< The curtain.
};

}  // namespace pelka
