#pragma once

#include "camp/main/menu.h"
#include "camp/main/tutorial_slides.h"

namespace pelka::camp {

/// Values of `ps.C_storycount` that the main camp acts on.
namespace Story {
enum Count {
  CampOpens = 40,
  TankSlides = 50,
  RaiseSkill = 60,
  SeatCompanion = 70,
  EquipItem = 80,
  ReadyForSortie = 90,
  TutorialOver = 100,
};
}

/// Walks a new player through the menus: slides on each, a task, and then the way to the next.
class GuidedTutorial : public Widget {
 public:
  explicit GuidedTutorial(CampMgr& camp);

  /// Brings the global buttons, the guide and the slides into line with the story counter.
  void setTutorial();
  void openSlides(SlideSet set);

 private:
  struct Lesson;

  void follow(const Lesson& lesson);
  /// The button on a set's last slide.
  void tutorialNext(SlideSet set);
  /// An empty prompt hides its box.
  void prompt(std::string_view text);
  /// The guide stands beside a menu's button.
  void pointAt(MenuId::Index menu);
  void dismissGuide();

  CampMgr& maintl;                      ///< The main camp.
  Widget* tutorialCharRT = nullptr;     ///< The guide.
  Text* tutorialTextChar = nullptr;     ///< Her prompt.
  Image* tutorialTextCharRT = nullptr;  ///< Its box.
  ui::SlideDeck* tutorial = nullptr;
};

}  // namespace pelka::camp
