#pragma once

#include <string_view>

#include "camp/workshop/recipe_planner.h"

namespace pelka {

/// One recipe of one piece of equipment, planned against the stock as it is at `setData`.
struct EquipItem : RecipePlan {
  int id = 0;  ///< The equipment type.
  std::string_view name;
  int enhancelv = 0;                ///< The level that the recipe makes; 0 creates the piece.
  int hp = 0, atk = 0, def = 0;     ///< At that level.
  int ahp = 0, aatk = 0, adef = 0;  ///< At the level after it, if there is one.
  Recipe material{};

  /// A type or level without a recipe stays unplanned.
  void setData(int type, int level);
  /// Pays for the piece and makes it. False, and nothing changes, when the stock does not cover the recipe.
  [[nodiscard]] bool itemCreate() const;
};

}  // namespace pelka
