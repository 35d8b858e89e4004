#pragma once

#include "battle/enparam.h"

namespace pelka {

/// All that the battle knows of a boss.
struct BossTemplate {
  int id;
  EnemyTemplate make;
  /// What the names of its pictures begin with, so that they can be loaded before the fight.
  std::vector<std::string_view> pictures;
};

}  // namespace pelka
