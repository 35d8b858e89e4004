/*
 * Runs the camp scene once it is laid out: it starts the menus, switches between them, refreshes
 * them after a change and leaves for other scenes. Changes pass through recalculateStatus(), which
 * updates the party first and then each menu that shows its values. Every way out asks
 * beginLeaving() first and does nothing if that refuses.
 */
#include "camp/main/camp_mgr.h"

#include <fmt/format.h>

#include "camp/main/companion_menu.h"
#include "camp/main/debug_console.h"
#include "camp/main/equipment_menu.h"
#include "camp/main/guided_tutorial.h"
#include "camp/main/home_menu.h"
#include "camp/main/skill_tree.h"
#include "camp/main/tank_menu.h"
#include "core/ui/settings.h"
#include "core/ui/tabs.h"
#include "platform/log.h"

namespace pelka {

using namespace camp;

void CampMgr::setUp() {
  openScene(Music::Camp);
  nextstageAnim->play("In");

  // The party's records and the companion list are prepared before recalculateStatus(), which
  // already refreshes all four menus.
  Party::setPartyLv();
  party.buildRecords();
  companions_->startList();
  recalculateStatus();
  companions_->ch_m_setCharList(0);

  tabs_->showCurrent();
  if (ps.C_menuindex == MenuId::Companions)
    companions_->showCharList(1);
  else
    companions_->hideCharList(0);
  tank_->ta_m_setCustomList();
  equipment_->eq_m_setEquipItem();
  home_->welcome();
  tutorial_->setTutorial();
  logMessage(fmt::format("story counter {}", ps.C_storycount));
}

void CampMgr::recalculateStatus(Sources flg) {
  // The party's values come first, because the calls below redraw from them.
  party.recalculateStatus(flg);
  ps.P_skillPointUsed = SkillTree::getSkillPointUsed();
  companions_->ch_m_setPartyList();
  tank_->ta_m_tankStatusPart();
  equipment_->showTank();
  home_->showTank();
}

void CampMgr::gmButton(int index) {
  // A refused switch ends here, so neither the companion list nor the tutorial reacts to it.
  if (!tabs_->gmButton(index)) return;
  if (index == MenuId::Companions)
    companions_->showCharList(0.4f);
  else
    companions_->hideCharList(0);
  followTutorial();
}

void CampMgr::followTutorial() {
  if (ps.C_storycount < Story::TutorialOver) tutorial_->setTutorial();
}

void CampMgr::allowMenusFrom(MenuId::Index first) {
  // While the tutorial waits, no way leads out of the camp.
  sortieButton_->interactable = false;
  home_->allowSortie(false);
  // The tabs are counted in the order of MenuId. With `first` at 2, menus 0 and 1 are disabled
  // while 2 and 3 stay usable.
  for (int menu = 0; const ui::Tabs::Tab& tab : tabs_->tabs) tab.button->interactable = menu++ >= first;
}

// This gives back the sortie alone; tab buttons disabled by allowMenusFrom() stay as they are.
void CampMgr::allowSortie() {
  sortieButton_->interactable = true;
  home_->allowSortie(true);
}

void CampMgr::menuOpen(bool open) { s_r_configovl->menuOpen(open); }

void CampMgr::d_showDebugMenu(bool close) { d_DebugConsole->d_showDebugMenu(close); }

void CampMgr::gameStartAt(int stage) {
  // The stage is stored only after this check, so a refused start leaves ps.S_stageNumber
  // untouched.
  if (!beginLeaving()) return;
  ps.S_stageNumber = stage;
  depart(Sfx::Sortie, "_Main");
}

void CampMgr::gotoWorkShop() {
  if (beginLeaving()) depart(Sfx::Chime, "_WorkShop");
}

void CampMgr::gotoChallengeCamp() {
  if (beginLeaving()) depart(Sfx::Chime, "_EnhanceL");
}

void CampMgr::gotoStory() {
  if (beginLeaving()) gotoScene("Story");
}

void CampMgr::depart(Sfx sound, std::string sceneName) {
  // Stopping comes before playing, or the departure sound would be stopped as well.
  soundController::soundStop();
  playSe(sound);
  leaveBehind(*nextstageAnim, std::move(sceneName));
}

}  // namespace pelka
