/*
 * Runs the workshop once its layout is built: fills the tabs, offers the tutorial while the story
 * counter is at most 110, and answers the buttons. ps.C_Wmenuindex decides which tab is open, so
 * setUp sets it before anything that reads it.
 */
#include "camp/workshop/work_mgr.h"

#include "camp/workshop/tutorial_slides.h"
#include "core/ps.h"

namespace pelka {
namespace {

// Values of the story counter.
constexpr int lastWithTutorial = 110, afterTutorial = 120;
constexpr float tutorialDelay = 0.6f;

}  // namespace

void WorkMgr::setUp() {
  openScene(Music::Camp);
  nextstageAnim->play("In");
  ps.C_Wmenuindex = Materials;
  tabs_.showCurrent();
  refreshDealer();
  materials_->ma_m_setMaterialList();
  improvement_->setEquipList();
  creation_->setEquipList();
  setTutorial();
}

void WorkMgr::setTutorial() {
  tutorial->active = ps.C_storycount <= lastWithTutorial;
  if (!tutorial->active) return;
  tutorial->load(workshopSlides(), "はじめる", [this] { tutorialNext(); });
  DelayMethod(tutorialDelay, [this] { tutorial->inView = true; });
}

void WorkMgr::tutorialNext() {
  playSe(Sfx::Prompt);
  tutorial->inView = false;
  // 120 lies above the limit of 110, so the next set-up leaves the tutorial out.
  ps.C_storycount = afterTutorial;
}

EquipTab* WorkMgr::openEquipTab() const {
  if (ps.C_Wmenuindex == Improvement) return improvement_;
  return ps.C_Wmenuindex == Creation ? creation_ : nullptr;
}

void WorkMgr::gmButton(Tab tab) {
  if (!tabs_.gmButton(tab)) return;
  if (EquipTab* equipment = openEquipTab()) equipment->setEquipList();
  refreshDealer();
}

void WorkMgr::checkValue() {
  const EquipTab* equipment = openEquipTab();
  // A second press finds the board active, gets an empty text and so hides the board again, as
  // does a tab without equipment.
  dt->setText(equipment && !dt->parent()->active ? equipment->checkValue() : "");
  dt->parent()->active = !dt->text().empty();
}

void WorkMgr::gotoCamp() {
  if (!beginLeaving()) return;
  soundController::soundStop();
  playSe(Sfx::Chime);
  // The leading underscore makes gotoScene save before it loads "Enhance".
  leaveBehind(*nextstageAnim, "_Enhance");
}

}  // namespace pelka
