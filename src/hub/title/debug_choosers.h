#pragma once

#include "core/ui/kit.h"

namespace pelka {

/// Sets the tank's values and the difficulty by hand. The challenge camp derives the tank anew, so only the
/// stage number outlives the title.
class DebugChoosers : public ui::Dialog {
 public:
  DebugChoosers();

  void changelv(int changevalue);
  void changeenlv(int changevalue);
  void changeshot();

 private:
  void refresh();

  int lv = 1;       // tank level, 1..10
  int enlv = 0;     // difficulty index
  int shotnum = 0;  // shot shape

  Text* t_pstatus = nullptr;      // the tank's values
  Text* t_chlv = nullptr;         // shows `lv`
  Text* t_enlv = nullptr;         // shows `enlv`
  Text* t_shotpattern = nullptr;  // shows `shotnum`
};

}  // namespace pelka
