#pragma once

#include <array>

#include "battle/shooter.h"

namespace pelka {

/// A burst of ring pairs. The first pair lies on top of each other; each later one is turned further apart.
struct CounterRings {
  float offset = 0;  ///< Degrees that each ring is turned from the aim.

  /// The step between bullets is a whole number of degrees.
  [[nodiscard]] std::array<Angles, 2> pair(float aim, int bulletsPerRing) const {
    const int step = 360 / bulletsPerRing;
    return {ring(aim + offset, static_cast<float>(step)), ring(aim - offset, static_cast<float>(step))};
  }

  /// Turns the rings apart for the next pair. After the burst's last pair it closes them and returns true.
  bool open(int tier, int furtherPairs) {
    const int opening = 4 - tier / 2;
    offset += static_cast<float>(opening);
    if (offset <= static_cast<float>(opening * furtherPairs)) return false;
    offset = 0;
    return true;
  }

  /// Frames between the pairs of a burst.
  static float interval(int tier) { return tier < 4 ? 2 : 1; }
};

}  // namespace pelka
