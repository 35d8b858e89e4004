#include "camp/main/home_menu.h"

#include "camp/main/stage_select.h"
#include "core/ps.h"

namespace pelka::camp {
namespace {

// Values of the story counter.
constexpr int workshopOpens = 110, challengeOpens = 140;

}  // namespace

void HomeMenu::welcome() {
  workshopButton_->active = ps.C_storycount >= workshopOpens;
  challengeButton_->active = ps.C_storycount >= challengeOpens;
  stageSelect_->wp_m_setValues(true);
}

void HomeMenu::showStageSelect() {
  // The debug console may have moved the highest stage.
  stageSelect_->wp_m_setValues(true);
  stageSelect_->open();
}

}  // namespace pelka::camp
