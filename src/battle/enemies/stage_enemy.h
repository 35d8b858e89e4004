#pragma once

#include "battle/enparam.h"

namespace pelka {

/// An enemy of a wave. It flies one row of its script over and over, and leaves when the boss arrives.
class WaveEnemy : public enparam {
 public:
  using enparam::enparam;

 protected:
  /// Runs in its first frame, just before it is put on its row.
  virtual void prepare(MoveRow& /*row*/) {}
  virtual void attack() = 0;
  [[nodiscard]] virtual bool mayAttack() const { return true; }

  void step() override;
  void onDestroy() override;
};

/// A normal enemy. The units of its series choose its row, and the tens its way of firing.
class StageEnemy : public WaveEnemy {
 public:
  using WaveEnemy::WaveEnemy;

 protected:
  /// The rows of `diff` that time a burst.
  struct Burst {
    int length, interval, pause;
    bool carriesOver = true;  ///< What it overshoots its length by counts towards the next burst.
  };

  /// It fires only over the field.
  [[nodiscard]] bool mayAttack() const override;
  void step() override;

  /// 0 for a series up to 10, 1 up to 20, and so on.
  [[nodiscard]] int style() const { return (pattern - 1) / 10; }
  static void reportUnknownStyle(std::string_view className);

  /// True when the burst's next shot is due; it makes the sound and winds the timers.
  bool burstFires(const Burst& burst);
  void fireAimedBurst(const Burst& burst, const BulletTemplate& bullet, float scale);
  /// Two attacks are due on a row: one 30 % of the way along, and one at 60 %.
  [[nodiscard]] bool attackIsDue(int attacksDone) const;
  /// Turns it at random, and makes its row a fall from anywhere above the field to anywhere below.
  void tumbleDown(MoveRow& row);
};

// The template lists that the stage tables index.
extern const std::array<EnemyTemplate, 8> normalEnemyPrefab;
extern const std::array<EnemyTemplate, 7> eliteEnemyPrefab;

}  // namespace pelka
