// The battle manager: the pause, LOOP, the result list and every way out.

#include <fmt/core.h>

#include "battle/game_event_mgr.h"

namespace pelka {
namespace {

// Returns a reference into the settings, so the toggle writes straight to them.
bool& loopIsOn() { return ps.C_config[Config::Loop]; }

}  // namespace

void GameEventMgr::menuOpen(bool open) {
  view.s_r_configovl.setPosition(open ? Vec2{} : ui::Dialog::parked);
  frameClock.timeScale = open ? 0 : 1;
  ps.timestop = open;
  view.settings.refresh();
}

void GameEventMgr::toggleLoopButton() {
  loopIsOn() = !loopIsOn();
  // At 90 a second, 1000 lasts about 11 seconds and 1500 about 17. The caption divides by 100 and
  // is capped at 10.
  loopcounter = loopIsOn() ? 1000 : 1500;
  setText();
}

void GameEventMgr::setText() {
  view.loopButton.caption.setText(loopIsOn() ? "<size=24>LOOP</size>\nON" : "<size=24>LOOP</size>\nOFF");
  view.loopButton.SetSprite(loopIsOn() ? ui::Face::On : ui::Face::Off);
  view.looptext.setText(loopIsOn() ? fmt::format("RETRY ({})", toInt(std::min(loopcounter / 100, 10.f)))
                                   : "RETRY");
}

// Runs from step() in each frame, but counts only after a win with LOOP on. moveset lets it ask
// for the next run once; without it the request would be repeated in every later frame.
void GameEventMgr::countDownLoop() {
  if (!loopIsOn() || ps.S_attr != BattleState::Won || moveset) return;
  setText();
  if (loopcounter > 0) {
    loopcounter -= 90 * frameTime();
    return;
  }
  moveset = true;
  gotoNextStage();
}

void GameEventMgr::showResult() { view.resultList.setPosition({}); }

void GameEventMgr::s_r_b_resultItemSelect(int itemindex) { view.resultList.showDetail(itemindex); }

void GameEventMgr::gotoMenu() {
  if (!beginLeaving()) return;
  // Goes back to the first stage of the current five: 13 and 15 both give 11, while 16 stays 16.
  ps.S_stageNumber = (ps.S_stageNumber + 4) / 5 * 5 - 4;
  // The pause menu sets the clock to 0, so it has to be started again before leaving.
  frameClock.timeScale = 1;
  leaveBehind(view.nextstageAnim, "_EnhanceL");
}

void GameEventMgr::gotoMenuResult() {
  if (beginLeaving())
    leaveFromPanel(ps.S_attr == BattleState::Clashed ? view.clashdetailAnim : view.resultAnim, "_EnhanceL");
}

void GameEventMgr::gotoNextStage() {
  if (!beginLeaving()) return;
  soundController::soundStop();
  restartRun(view.resultAnim);
}

void GameEventMgr::gotoRetryStage() {
  if (beginLeaving()) restartRun(view.clashdetailAnim);
}

// After a clash the stage has been put back already, and 0 is subtracted here. After a win
// stageInc() has moved it on: a boss beaten at 5 leaves 6, which goes back to 1, but one beaten at
// 10 leaves 11, which stays.
void GameEventMgr::restartRun(Widget& panel) {
  ps.S_stageNumber -= clashStageDown();
  ps.P_nowhp = ps.P_maxhp;
  leaveFromPanel(panel, "_Main");
}

void GameEventMgr::leaveFromPanel(Widget& panel, std::string sceneName) {
  panel.play("Out");
  view.resultList.setPosition(ui::Dialog::parked);
  DelayMethod(0.5f, [this] { view.resultPelkaShowAnim.play("Start"); });
  // The name is moved into the callback, because the parameter is gone when the delay ends.
  DelayMethod(1.1f, [name = std::move(sceneName)] { gotoScene(name); });
}

}  // namespace pelka
