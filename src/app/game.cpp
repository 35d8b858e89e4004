#include "app/game.h"

#include "camp/workshop/work_mgr.h"
#include "core/ps.h"

namespace pelka {

void installGame(Runtime& game, [[maybe_unused]] const GameOptions& options) {
  ps = {};
  for (const char* name : {"Workshop", "WorkShop"}) game.addScene(name, [] { spawn<WorkMgr>(); });
}

}  // namespace pelka
