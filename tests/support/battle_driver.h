#pragma once

#include "battle/enparam.h"
#include "support/game_driver.h"

namespace pelka {

/// A battle with a tank as a new player has it. The camp that it leaves for is an empty stand-in.
class BattleDriver : public GameDriver {
 public:
  explicit BattleDriver(int stage, Setup setup = {});

  /// Hits still land, but cannot destroy the tank.
  static void toughenTank() { ps.P_nowhp = ps.P_maxhp = 1e7f; }
  /// A boss that locks the volley itself may release it again.
  static void holdFire() { ps.S_permission[Lock::Volley] = 1e9f; }
  static void aimAt(Vec2 worldPoint);

  /// Runs a boss stage until the boss has arrived.
  static enparam& awaitBoss();
  /// Sets the boss's hit points to the middle of a phase, and runs until the first frame in which it attacks.
  static void enterPhase(int phase);
  static void setBossHp(float percent);

  /// The live bullets whose picture's name contains `look`, the oldest first.
  static std::vector<basis*> bullets(std::string_view look = "");
  /// Puts a bullet on the field, as an enemy would.
  static basis& fire(const BulletTemplate& kind, const Shot& shot);
};

/// A boss stage with that boss, at a difficulty tier, a tough tank and no fire from it.
class BossFight : public BattleDriver {
 public:
  BossFight(int bossId, int tier, Vec2 screen = Screen::layoutSize, std::uint64_t seed = 1);

  Handle<enparam> boss;
};

}  // namespace pelka
