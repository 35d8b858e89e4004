/*
 * Runs the tutorial as a state machine over `ps.C_storycount`. setTutorial reads the counter and
 * either opens slides or hands a lesson to follow, which prompts for the task, then for the way to
 * the next menu, and opens that menu's slides once the player is there. The button on the last
 * slide leads to tutorialNext, which moves the counter on and runs setTutorial again.
 */
#include "camp/main/guided_tutorial.h"

#include "camp/main/camp_mgr.h"
#include "camp/main/equipment_menu.h"
#include "camp/main/home_menu.h"
#include "camp/main/skill_tree.h"

namespace pelka::camp {
namespace {

constexpr float slideDelay = 0.6f;

bool holdsEarlySkill() { return ps.S_tankLv[0] != 0; }

}  // namespace

/// A task on one menu, and what follows it.
struct GuidedTutorial::Lesson {
  MenuId::Index menu;
  std::string_view task;
  /// The task is done, or the save holds nothing to do it with, so that it is passed over.
  bool isOver;
  MenuId::Index nextMenu;
  std::string_view wayOn;
  SlideSet nextSlides;
};

void GuidedTutorial::setTutorial() {
  if (ps.C_storycount < Story::CampOpens) return maintl.gotoStory();
  // A save at 50 that already holds a level of node 0 moves to 60. That lesson then counts as
  // over, so the guide points straight to the companions menu.
  if (ps.C_storycount < Story::RaiseSkill && holdsEarlySkill()) ps.C_storycount = Story::RaiseSkill;

  switch (ps.C_storycount) {
    case Story::TankSlides:
      maintl.gmButton(MenuId::Tank);
      maintl.allowMenusFrom(MenuId::Tank);
      pointAt(MenuId::Tank);
      return openSlides(SlideSet::Tank);
    case Story::RaiseSkill:
      return follow({MenuId::Tank, "ショット同時発射数増加を強化してください",
                     holdsEarlySkill() || !SkillTree::canAffordNextLevel(0), MenuId::Companions,
                     "仲間メニューに移動してください", SlideSet::Companions});
    case Story::SeatCompanion:
      return follow({MenuId::Companions, "ミルベを戦車に乗せてください",
                     Party::isTaken(0) || maintl.party.cs.empty(), MenuId::Equipment,
                     "装備メニューに移動してください", SlideSet::Equipment});
    case Story::EquipItem:
      return follow({MenuId::Equipment, "左右どちらかに、アイテムを装備してください",
                     ps.S_nowequip != std::array{0, 0} || spareEquipment().empty(), MenuId::Home,
                     "ホームに移動してください", SlideSet::Home});
    default:
      maintl.allowMenusFrom(MenuId::Home);
      maintl.allowSortie();
      dismissGuide();
  }
}

void GuidedTutorial::follow(const Lesson& lesson) {
  const MenuId::Index goal = lesson.isOver ? lesson.nextMenu : lesson.menu;
  maintl.allowMenusFrom(goal);
  pointAt(goal);
  if (!lesson.isOver) return prompt(lesson.task);
  // The slides wait until a call finds the player in the goal menu; before that, the prompt names
  // the way.
  if (ps.C_menuindex != goal) return prompt(lesson.wayOn);
  if (goal == MenuId::Home) maintl.allowSortie();
  openSlides(lesson.nextSlides);
}

void GuidedTutorial::openSlides(SlideSet set) {
  prompt("");
  // `set` is captured by value because the button is pressed after this call has returned.
  tutorial->load(tutorialSlides(set), "わかった！", [this, set] { tutorialNext(set); });
  after(slideDelay, [this] { tutorial->inView = true; });
}

void GuidedTutorial::tutorialNext(SlideSet set) {
  Util::playSe(Sfx::Prompt);
  tutorial->inView = false;
  switch (set) {
    case SlideSet::Tank: ps.C_storycount = Story::RaiseSkill; break;
    case SlideSet::Companions: ps.C_storycount = Story::SeatCompanion; break;
    case SlideSet::Equipment: ps.C_storycount = Story::EquipItem; break;
    case SlideSet::Home:
      // 90 matches no lesson, so setTutorial below takes its default branch: the sortie is allowed
      // and the guide leaves.
      ps.C_storycount = Story::ReadyForSortie;
      maintl.home().setNotice("お知らせ：\n出撃の準備ができました！\n左下のボタンを押すとゲーム開始です！");
      break;
    // Any other set leaves the counter alone, so closing it does not change the player's progress.
    default: return dismissGuide();
  }
  setTutorial();
}

void GuidedTutorial::prompt(std::string_view text) {
  tutorialTextChar->setText(std::string{text});
  tutorialTextCharRT->active = !text.empty();
}

void GuidedTutorial::dismissGuide() {
  // The prompt's box is not a child of the guide, so hiding the guide would leave it standing.
  prompt("");
  tutorialCharRT->active = false;
}

}  // namespace pelka::camp
