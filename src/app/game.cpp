#include "app/game.h"

#include "app/boss_list.h"
#include "battle/game_event_mgr.h"
#include "camp/workshop/work_mgr.h"
#include "core/ps.h"

namespace pelka {

void installGame(Runtime& game, const GameOptions& options) {
  ps = {};
  game.addScene("Main", [bossId = options.bossId] { spawn<GameEventMgr>(bossList(), bossId); });
  for (const char* name : {"Workshop", "WorkShop"}) game.addScene(name, [] { spawn<WorkMgr>(); });
}

}  // namespace pelka
