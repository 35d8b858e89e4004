#pragma once

#include "battle/basis.h"

namespace pelka {

/// Bullets from above the whole field: a few at the tank, and four times as many at random slants.
struct Rain {
  static constexpr float dropScale = 0.3f;

  BulletTemplate aimed, falling;

  /// One frame of it: five tries, each of which drops a bullet with a chance of so many percent.
  void fall(Shooter& firer, float chance) const;
};

}  // namespace pelka
