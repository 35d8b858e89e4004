#pragma once

#include "battle/enparam.h"

namespace pelka {

/// All that the battle knows of a boss.
struct BossTemplate {
  int id;
  EnemyTemplate make;
  /// Holds its `figure` and the pictures of its bullets, which are loaded with the scene.
  std::string_view folder;
  /// Loads whatever else it will need, so that no frame of the fight has to wait.
  void (*prepare)() = [] {};
};

}  // namespace pelka
