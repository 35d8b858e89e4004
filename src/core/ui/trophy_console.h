#pragma once

#include <vector>

#include "core/ui/kit.h"

namespace pelka::ui {

/// A camp's debug console: one toggle for each of the first bonus trophies, named "trophy0" and so on.
class TrophyConsole : public Dialog {
 public:
  /// It holds up to 31 toggles. `changed` runs after each flip, to derive the tank anew.
  TrophyConsole(int trophyCount, std::function<void()> changed);

  bool debugFlg = false;         ///< The console is open.
  std::function<void()> opened;  ///< If set, runs whenever it opens.

  void d_showDebugMenu(bool close);
  void d_initDebugButton();
  void d_toggleDebugButton(int num);

 private:
  void addToggle(int num);

  std::vector<Button*> toggles_;
  std::function<void()> changed_;
};

}  // namespace pelka::ui
