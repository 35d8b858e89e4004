#include "app/game.h"

#include "core/ps.h"
#include "hub/adverts/house_adverts.h"
#include "hub/challenge/camp_l_mgr.h"

namespace pelka {

void installGame(Runtime& game, const GameOptions& options) {
  ps = {};
  services().adverts = std::make_shared<HouseAdverts>();
  game.addScene("EnhanceL", [url = options.rankingUrl] { spawn<CampLMgr>(url); });
}

}  // namespace pelka
