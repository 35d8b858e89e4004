/*
 * Rolls `chance` afresh for five tries a call, so a call may drop none or five; at 20 percent it
 * averages one.
 */
#include "bosses/shared/rain.h"

#include "core/util.h"

namespace pelka {

void Rain::fall(Shooter& firer, float chance) const {
  constexpr int tries = 5;
  for (int i = 0; i < tries; ++i) {
    if (!Util::GetPar(chance)) continue;
    const Vec2 from{randomFloat(-6, 6), 4};
    // Only the first try aims, whether or not the others succeed.
    if (i == 0)
      firer.CreateShot(aimed, {.from = from, .speed = 2, .angle = aimFrom(from), .scale = dropScale});
    else
      firer.CreateShot(falling,
                       {.from = from, .speed = 1.5f, .angle = randomFloat(240, 300), .scale = dropScale});
  }
}

}  // namespace pelka
