#pragma once

#include <array>

#include "core/status.h"

namespace pelka {

/// How the total of `Status::MoveSpeed` becomes `ps.P_movespeed`: the one formula in which the camps differ.
struct MoveSpeedRule {
  float base;
  float perPoint;
};
inline constexpr MoveSpeedRule challengeCampSpeed{0.05f, 0.0005f};
inline constexpr MoveSpeedRule mainCampSpeed{0.08f, 0.0008f};

/// Gathers bonuses by source and status id, and derives the tank from their totals. A camp fills a fresh
/// grid, calls `deriveTank`, and saves.
class StatusGrid {
 public:
  /// `Tank` holds the challenge camp's upgrades or the main camp's skills.
  enum Source { Tank, Equipment, Party, Trophies };

  /// Amounts add up without wrapping. The two special-effect sets are merged, and each of their bits is
  /// counted for `ps.P_spfactor`. An empty slot or an unknown id adds nothing.
  void add(Source source, StatusBonus bonus);
  /// The challenge camp's row, from `ps.S_tankLv`.
  void addUpgrades();
  void addBonusTrophies();

  /// What one source has given so far.
  [[nodiscard]] int at(Source source, Status::Id status) const { return cells_[source][status]; }
  [[nodiscard]] int total(Status::Id status) const;

  /// Sets every `P_` field that a status id feeds, refills the hit points and grants the skill points.
  void deriveTank(MoveSpeedRule speed) const;

 private:
  std::array<std::array<int, Status::count>, Trophies + 1> cells_{};
  std::array<int, 64> specialCounts_{};
};

}  // namespace pelka
