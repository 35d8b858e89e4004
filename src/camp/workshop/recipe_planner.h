#pragma once

#include <array>

#include "core/tables/items.h"

namespace pelka {

using Recipe = std::array<items::Requirement, 6>;

enum class Feasibility { Unplanned = 0, Exact = 1, WithSubstitutes = 2, Impossible = 3 };

/// How the stock pays for a recipe.
struct RecipePlan {
  Feasibility isExecutable = Feasibility::Unplanned;
  /// By recipe row: the stock covers it without substitutes.
  std::array<bool, 6> hasMaterial{};
  /// The changes to the stock: a positive count is taken and a negative one given back. Equipment that the
  /// recipe asks for is listed too, but never taken.
  std::array<items::Requirement, 10> material_H{};

  [[nodiscard]] bool canBeApplied() const {
    return isExecutable == Feasibility::Exact || isExecutable == Feasibility::WithSubstitutes;
  }
};

/// Plans a recipe against the stock. Missing pieces are made up from the qualities next to theirs, and last
/// from dust. With `traced`, every step goes to the developer's log.
RecipePlan planRecipe(const Recipe& recipe, bool traced = false);

}  // namespace pelka
