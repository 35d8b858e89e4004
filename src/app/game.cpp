#include "app/game.h"

#include "core/ps.h"

namespace pelka {

void installGame([[maybe_unused]] Runtime& game, [[maybe_unused]] const GameOptions& options) { ps = {}; }

}  // namespace pelka
