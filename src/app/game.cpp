#include "app/game.h"

#include "core/ps.h"
#include "hub/story/story_mgr.h"
#include "hub/title/title_mgr.h"

namespace pelka {

void installGame(Runtime& game, const GameOptions& options) {
  ps = {};
  game.addScene("Title", [] { spawn<TitleMgr>(); });
  game.addScene("Story", [showsStory = options.showsStory] { spawn<StoryMgr>(showsStory); });
}

}  // namespace pelka
