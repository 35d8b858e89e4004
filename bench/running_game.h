#pragma once

#include <chrono>
#include <vector>

#include "app/game.h"
#include "bench/fight.h"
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
  HeldFight fight_;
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

}  // namespace pelka::bench
