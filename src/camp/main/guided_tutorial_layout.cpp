/*
 * Builds the guide, her prompt and the slide deck, and moves the guide up or down to the button of
 * the menu in question.
 */
#include "camp/main/camp_mgr.h"
#include "camp/main/guided_tutorial.h"
#include "camp/pictures.h"

namespace pelka::camp {

GuidedTutorial::GuidedTutorial(CampMgr& camp) : Widget(Place::filling()), maintl(camp) {
  tutorialCharRT = &ui::image(add<Widget>(CampMgr::buttonFrame), {-470, 0}, "camp/guide");
  tutorialTextCharRT = &ui::image(*this, {240, 320, 770, 68}, "ui/bubble");
  ui::image(*tutorialTextCharRT, {40, 2, 52, 52, Anchor::Left}, pictures::dollFace(guideDoll));
  tutorialTextChar = &ui::label(*tutorialTextCharRT, {28, 3, 680, 48}, "", {.size = 30, .color = ui::red});
  tutorial = &add<ui::SlideDeck>();
  // This has to come last, as it goes through the pointers set above. The guide stays hidden until
  // pointAt.
  dismissGuide();
}

void GuidedTutorial::pointAt(MenuId::Index menu) {
  tutorialCharRT->active = true;
  tutorialCharRT->Y = CampMgr::menuButtonY[menu];
}

}  // namespace pelka::camp
