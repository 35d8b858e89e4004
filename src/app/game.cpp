#include "app/game.h"

#include "camp/main/camp_mgr.h"
#include "core/ps.h"

namespace pelka {

void installGame(Runtime& game, [[maybe_unused]] const GameOptions& options) {
  ps = {};
  game.addScene("Enhance", [] { spawn<CampMgr>(); });
}

}  // namespace pelka
