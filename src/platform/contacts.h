#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sprite.h"

namespace platform {

/// Finds which sensors overlap which other colliders. The sensors are sorted into a grid, so the cost grows
/// with the number of objects and not with the number of pairs.
class Contacts {
 public:
  /// Enters a sprite for this frame's test; `transform` is its place in the world.
  void add(Sprite& sprite, const Transform& transform);
  /// Tests what was entered, tells the sensors, and forgets the entries.
  void resolve();

  struct Area {
    Sprite* sprite;
    Rect bounds;
    Vec2 axis;  ///< A box's own x direction; zero for a circle.
    Vec2 half;
  };

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void buildGrid();
  void findPairs();
  template <class Visit>
  void forEachCell(const Rect& bounds, const Visit& visit) const;

  std::vector<Area> sensors_, targets_;
  std::vector<std::pair<Sprite*, Sprite*>> pairs_;
  std::vector<PairKey> touching_, touchedBefore_;

  Rect covered_;
  float cellsPerUnit_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::size_t> cellStart_, cellSensors_;  // The sensors of all cells, end to end.
  std::vector<const Area*> lastTested_;               // By sensor, since a pair may share several cells.
};

}  // namespace platform
