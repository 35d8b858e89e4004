/*
 * Loads the save, keeps the name dialog in step with what is typed, and leads to the camp. The
 * start button calls gotomain, which opens the name dialog while no full-length player id exists;
 * namesubmit creates the id and returns to gotomain, which can then leave.
 */
#include "hub/title/title_mgr.h"

#include "core/ps.h"
#include "hub/story/story_counter.h"
#include "hub/title/player_name.h"
#include "platform/services.h"
#include "platform/text/utf8.h"

namespace pelka {
namespace {

constexpr int idLength = 8;
constexpr std::string_view idAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

void TitleMgr::setUp() {
  services().adverts->initialise([] {});
  ps.D_moveSpeed = 1.8f;
  Util::saveData(SaveOp::Load);
  // After the load, so that the title's own sounds are as loud as the player has set them.
  applyVolumes();
  // Reads the loaded counter, so it must follow the load; players who have finished the tutorial
  // do not see the notice.
  if (ps.C_storycount < StoryCounter::TutorialDone) showov(*s_r_alertovl);
  ps.tankX = -3;
}

void TitleMgr::step() {
  const NameVerdict verdict = judgeName(nametext->text());
  alert->setText(std::string(complaintAbout(verdict)));
  okbutton->interactable = verdict == NameVerdict::Accepted;
}

void TitleMgr::namesubmit() {
  // The Enter key comes here too, whatever the button's state.
  if (judgeName(nametext->text()) != NameVerdict::Accepted) return;
  // The id must be set before gotomain runs, or that would ask for the name again.
  ps.S_uuid = GeneratePassword(idLength);
  ps.S_uname = nametext->text();
  Util::saveData(SaveOp::Save);
  gotomain();
}

std::string TitleMgr::GeneratePassword(int length) {
  Random random(services().clock().time_since_epoch().count());
  std::string password;
  for (int i = 0; i < length; ++i) password += idAlphabet[random.integer(0, std::ssize(idAlphabet))];
  return password;
}

void TitleMgr::gotomain() {
  if (utf16Length(ps.S_uuid) != idLength) {
    playSe(Sfx::Tap);
    showov(*s_r_namesetovl);
    nametext->focus();
    return;
  }
  if (beginLeaving()) leaveForCamp();
}

void TitleMgr::deleteAndGotomain() {
  // Asked before the reset, so a refused departure deletes nothing.
  if (!beginLeaving()) return;
  Util::saveData(SaveOp::Reset);
  applyVolumes();
  leaveForCamp();
}

void TitleMgr::alertClose() { s_r_alertovl->setPosition(ui::Dialog::parked); }

void TitleMgr::leaveForCamp() {
  playSe(Sfx::Confirm);
  nextstageAnim->active = true;
  leaveBehind(*nextstageAnim, "EnhanceL");
}

}  // namespace pelka
