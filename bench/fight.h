#pragma once

#include <array>

#include "core/prelude.h"
#include "platform/runtime.h"

namespace pelka::bench {

/// Opens a battle by way of the hub, with every upgrade at its cap or with none.
void startBattle(Runtime& game, int stage, bool fullyUpgraded);

/// Keeps a boss fight in one phase for as long as it is measured.
class HeldFight {
 public:
  /// Runs a boss stage until the boss attacks in that phase.
  void reachPhase(Runtime& game, int phase);
  /// Keeps the fight where it is, and sweeps the cursor over the field. Call it before each step.
  void hold();

 private:
  std::int64_t heldBossHp_ = 0;
  int frame_ = 0;
};

/// The stage on which a boss is met at the highest tier.
int hardestStageOf(int bossId);

/// Opens a battle with a boss at the highest tier, fully upgraded, in a game just installed, and holds each
/// of its phases in turn for `frames` steps: gives the mean milliseconds of a step and its draw list in each.
std::array<double, 3> timePhases(Runtime& game, int bossId, int frames);

/// Starts battles on LOOP from a fresh save, with every upgrade at its cap.
void startLoopBattles(Runtime& game);
/// Hurries a battle on LOOP along: the stage flies past, the tank cannot fall, and the boss gives way a
/// little at each step. Call it before each step.
void hurryLoopBattle();

}  // namespace pelka::bench
