#pragma once

#include "core/ui/trophy_console.h"

namespace pelka::camp {

/// The bonus trophies, and below them the highest stage reached.
class DebugConsole : public ui::TrophyConsole {
 public:
  explicit DebugConsole(std::function<void()> trophyChanged);

  /// The skill points follow at the next recalculation, and the stage is kept with the next save.
  void d_maxStageChange(int num);

 private:
  void showStage();

  Text& d_DebugStageText;
};

}  // namespace pelka::camp
