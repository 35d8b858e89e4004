#pragma once

#include <chrono>
#include <vector>

#include "app/game.h"
#include "platform/desktop/window.h"
#include "platform/log.h"

namespace pelka::bench {

/// The real game with no store, network or sound, at its title.
class RunningGame {
 public:
  explicit RunningGame(const GameOptions& options = {});

  /// Opens a battle by way of the hub, with every upgrade at its cap or with none.
  void startBattle(int stage, bool fullyUpgraded);
  /// Runs a boss stage until the boss attacks in that phase.
  void reachPhase(int phase);
  /// Keeps the fight where it is, and sweeps the cursor over the field. Call it before each step.
  void holdFight();

  LogRedirect errorsOnly;
  Runtime game;

 private:
  std::int64_t heldBossHp_ = 0;
  int frame_ = 0;
};

/// Waits until the picture is really finished, as a real window does when it shows it.
void finishDrawing(Window& window);

template <class Work>
double millisecondsOf(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> samples, int percent);

/// The stage on which a boss is met at the highest tier.
int hardestStageOf(int bossId);

}  // namespace pelka::bench
