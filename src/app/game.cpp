/*
 * Resets the shared state, sets the adverts service and registers each scene's name with a
 * function that spawns its manager. The functions capture copies of the options, since `options`
 * may be a temporary that is gone when a scene starts.
 */
#include "app/game.h"

#include "app/boss_list.h"
#include "battle/game_event_mgr.h"
#include "camp/main/camp_mgr.h"
#include "camp/workshop/work_mgr.h"
#include "core/ps.h"
#include "hub/adverts/house_adverts.h"
#include "hub/challenge/camp_l_mgr.h"
#include "hub/story/story_mgr.h"
#include "hub/title/title_mgr.h"

namespace pelka {

void installGame(Runtime& game, const GameOptions& options) {
  ps = {};
  services().adverts = std::make_shared<HouseAdverts>();
  game.addScene("EnhanceL", [url = options.rankingUrl] { spawn<CampLMgr>(url); });
  game.addScene("Main", [bossId = options.bossId] { spawn<GameEventMgr>(bossList(), bossId); });
  game.addScene("Title", [] { spawn<TitleMgr>(); });
  game.addScene("Story", [showsStory = options.showsStory] { spawn<StoryMgr>(showsStory); });
  game.addScene("Enhance", [] { spawn<CampMgr>(); });
  // Either spelling reaches the same scene.
  for (const char* name : {"Workshop", "WorkShop"}) game.addScene(name, [] { spawn<WorkMgr>(); });
}

}  // namespace pelka
