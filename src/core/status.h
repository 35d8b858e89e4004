#pragma once

namespace pelka {

/// What a bonus improves: the columns of the status grid.
namespace Status {
enum Id {
  None,
  Hp,
  Recovery,
  Attack,
  Defence,
  Cancel,
  TankRank,
  Spirit,
  Interval,
  ShotCount,
  HitArea,
  SpiritBoost,
  SuperAttack,
  SuperDefence,
  MoveSpeed,
  Revival,
  Freeze,
  DropCount,
  DropQuality,
  Reflection,
  Drain,
  Knockback,
  ShotType,
  Special,         // a bit set
  Special2,        // a bit set that continues `Special`
  Functions = 31,  // `TankFunction` bits
  Exchange,
  SpiritBurst,
  Experience,
};
inline constexpr int count = Experience + 1;
}  // namespace Status

/// One bonus of a companion, a piece of equipment or a trophy. `Status::None` marks an empty slot.
struct StatusBonus {
  int status = Status::None;
  int value = 0;
};

}  // namespace pelka
