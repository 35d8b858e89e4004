#pragma once

#include <array>

#include "camp/item_tile.h"

namespace pelka {

/// A card for one piece of equipment: its picture, level, name, three stats and further bonuses.
/// The scene preloads "equipment/".
class ItemPanel : public Image {
 public:
  static constexpr Vec2 panelSize{400, 320};

  /// It starts empty.
  explicit ItemPanel(Vec2 centre);

  /// A type that the tables lack leaves the panel empty.
  void show(int type, int level);
  /// At the level that the save holds; empty when the type is 0 or not owned.
  void showOwned(int type);
  /// `note` stands in the place of the bonuses.
  void showEmpty(std::string note = {});

  ItemTile& tile;

 private:
  Text& name_;
  Text& factors_;
  std::array<Text*, 3> stats_{};
};

}  // namespace pelka
