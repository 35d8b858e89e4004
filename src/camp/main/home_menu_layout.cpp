/*
 * Lays out the home menu: the notice, the tank's picture and the buttons that lead elsewhere. The
 * pointers kept here are what welcome, showTank and allowSortie work on later, so the constructor
 * has to set them all.
 */
#include "camp/main/camp_mgr.h"
#include "camp/main/home_menu.h"
#include "camp/main/stage_select.h"

namespace pelka::camp {

HomeMenu::HomeMenu(CampMgr& camp, Widget& subPanels) : Menu(camp, "ホーム") {
  al_homeMessage =
      &ui::label(ui::image(*this, {-190, 182, 680, 176}, "ui/bubble"), Place::filling(32, 16),
                 "お知らせ：\nようこそ、ペルカ号のキャンプへ！\n戦車と仲間の準備をととのえましょう。",
                 {.size = 30, .align = Align::Left, .lineHeight = 1.45f});
  ui::image(*this, {-380, -124, 342, 418}, "dolls/large/d4");
  // The picture is empty until showTank sets the one for the current rank.
  tank_ = &ui::image(*this, {-40, -214, 480, 390}, "");
  buildButtons();
  // The stage select is added to the panels' own parent, not to this menu, so it is not a child
  // that moves or hides with it.
  stageSelect_ = &subPanels.add<StageSelect>(camp);
}

void HomeMenu::buildButtons() {
  constexpr float x = 360, width = 340;
  stageSelectButton_ = &ui::button(*this, {x, 210, width, 120}, "ステージ選択", [this] { showStageSelect(); },
                                   {.face = ui::Face::Primary, .icon = "ui/icon_flag", .textSize = 34});
  workshopButton_ = &ui::button(*this, {x, 90, width, 96}, "工房へ移動", [this] { maintl.gotoWorkShop(); },
                                {.icon = "ui/icon_hammer", .textSize = 30, .sound = {}});
  challengeButton_ =
      &ui::button(*this, {x, -18, width, 96}, "チャレンジボス", [this] { maintl.gotoChallengeCamp(); },
                  {.icon = "ui/icon_trophy", .textSize = 30, .sound = {}});
  ui::button(*this, {440, -300, 180, 84}, "設定", [this] { maintl.menuOpen(true); },
             {.icon = "ui/icon_gear"});
  // With no face and no caption, only the half transparent icon shows; the name identifies the
  // button instead.
  Button& debug = ui::button(*this, {494, 318, 72, 72}, "", [this] { maintl.d_showDebugMenu(false); },
                             {.face = "", .icon = "ui/icon_key"});
  debug.name = "debug";
  debug.opacity = 0.5f;
}

}  // namespace pelka::camp
