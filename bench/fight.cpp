/*
 * Drives real battles for measurement by loading scenes and overwriting the shared state in ps
 * between steps. A held fight pins the boss's health at a share of its maximum, and timePhases
 * times the steps taken there. Battles on LOOP are pushed towards their end instead.
 */
#include "bench/fight.h"

#include <chrono>

#include "battle/shooter.h"
#include "core/tables/enemyL.h"
#include "core/util.h"

namespace pelka::bench {

void startBattle(Runtime& game, int stage, bool fullyUpgraded) {
  if (fullyUpgraded) ps.S_tankLv = {99899, 999999899, 999999899, 999999899, 99999, 99999, 99999, 10};
  game.loadScene("EnhanceL");
  ps.S_stageNumber = stage;
  ps.P_shotpower = 100;  // Or the first shot would end the fight; what a shot costs does not depend on it.
  game.loadScene("Main");
}

void HeldFight::reachPhase(Runtime& game, int phase) {
  while (ps.S_attr != BattleState::Boss) game.step();
  // Of a maximum of 1000, phases 0, 1 and 2 hold 900, 700 and 450; no other phase may be passed.
  heldBossHp_ = ps.bossHPmax * std::array{90, 70, 45}[phase] / 100;
  // At least one step runs with the new health before bossShotDelete is tested.
  do {
    hold();
    game.step();
  } while (ps.bossShotDelete > 0);
}

void HeldFight::hold() {
  ps.bossHP = heldBossHp_;
  ps.P_nowhp = ps.P_maxhp;
  // The angle swings between 10 and 170 degrees, there and back in 360 calls, at a distance of 3
  // from the tank.
  const Vec2 cursor = tankPoint() + polar(90 + 80 * sinDeg(static_cast<float>(++frame_)), 3);
  ps.cursorX = cursor.x;
  ps.cursorY = cursor.y;
}

int hardestStageOf(int bossId) {
  const auto area = std::ranges::find(enemyL::conv, bossId);
  // The third entry of conv gives 7025; a boss that is not in it gives 7005.
  return 7005 + (area == enemyL::conv.end() ? 0 : 10 * static_cast<int>(area - enemyL::conv.begin()));
}

std::array<double, 3> timePhases(Runtime& game, int bossId, int frames) {
  startBattle(game, hardestStageOf(bossId), true);
  HeldFight fight;
  std::array<double, 3> milliseconds{};
  for (int phase = 0; phase < 3; ++phase) {
    fight.reachPhase(game, phase);
    // The clock is read once a phase, not once a frame: in WebAssembly, reading it is a call out to the page.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      fight.hold();
      game.step();
      // Storing to a volatile pointer keeps the compiler from treating the list as unused.
      const platform::DrawList* volatile built = &game.buildDrawList();
      static_cast<void>(built);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    milliseconds[phase] = spent.count() / frames;
  }
  return milliseconds;
}

void startLoopBattles(Runtime& game) {
  Util::saveData(SaveOp::Reset);
  startBattle(game, 7001, true);
  ps.C_config[Config::Loop] = true;
}

void hurryLoopBattle() {
  ps.D_moveSpeed = ps.S_attr == BattleState::Stage ? 10 : 1.8f;
  ps.P_nowhp = ps.P_maxhp;
  if (ps.S_attr == BattleState::Boss && ps.bossInvincible < 1) ps.bossHP -= ps.bossHPmax / 300;
}

}  // namespace pelka::bench
