#pragma once

#include <optional>

#include "camp/material.h"

namespace pelka {

/// One of the dealer's offers for a material.
struct Exchange {
  enum Kind { Up, Down, ToDust, KindCount };

  Material give;
  int giveCount = 0;
  Material get;
  int getCount = 0;

  /// Empty above the best quality, below the worst, and for turning dust into dust.
  static std::optional<Exchange> of(Material material, Kind kind);

  [[nodiscard]] bool isCovered(int times) const { return give.held() / giveCount >= times; }
  /// Stops early when the stock runs out.
  void apply(int times) const;
};

}  // namespace pelka
