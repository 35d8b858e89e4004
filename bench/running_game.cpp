#include "bench/running_game.h"

#include <iostream>

#include "battle/shooter.h"
#include "core/startup.h"
#include "core/tables/enemyL.h"
#include "platform/desktop/renderer.h"

namespace pelka::bench {

RunningGame::RunningGame(const GameOptions& options)
    : errorsOnly([](Severity severity, std::string_view text) {
        if (severity == Severity::Error) std::cerr << text << '\n';
      }),
      game(assetFolder()) {
  installGame(game, options);
  Initialize::RuntimeInitializeApplication();
}

void RunningGame::startBattle(int stage, bool fullyUpgraded) {
  if (fullyUpgraded) ps.S_tankLv = {99899, 999999899, 999999899, 999999899, 99999, 99999, 99999, 10};
  game.loadScene("EnhanceL");
  ps.S_stageNumber = stage;
  ps.P_shotpower = 100;  // Or the first shot would end the fight; what a shot costs does not depend on it.
  game.loadScene("Main");
}

void RunningGame::reachPhase(int phase) {
  while (ps.S_attr != BattleState::Boss) game.step();
  heldBossHp_ = ps.bossHPmax * std::array{90, 70, 45}[phase] / 100;
  do {
    holdFight();
    game.step();
  } while (ps.bossShotDelete > 0);
}

void RunningGame::holdFight() {
  ps.bossHP = heldBossHp_;
  ps.P_nowhp = ps.P_maxhp;
  const Vec2 cursor = tankPoint() + polar(90 + 80 * sinDeg(static_cast<float>(++frame_)), 3);
  ps.cursorX = cursor.x;
  ps.cursorY = cursor.y;
}

void finishDrawing(Window& window) {
  const SDL_Rect corner{0, 0, 1, 1};
  std::uint32_t pixel = 0;
  SDL_RenderReadPixels(&window.renderer().target(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

double percentile(std::vector<double> samples, int percent) {
  std::ranges::sort(samples);
  return samples[(samples.size() - 1) * percent / 100];
}

int hardestStageOf(int bossId) {
  const auto* area = std::ranges::find(enemyL::conv, bossId);
  return 7005 + (area == enemyL::conv.end() ? 0 : 10 * static_cast<int>(area - enemyL::conv.begin()));
}

}  // namespace pelka::bench
