/*
 * Swells in, then loses 0.1 of its alpha a frame past age 30, and is destroyed past 40.
 */
#include "bosses/shared/doruki1.h"

namespace pelka {
namespace {

const Animation swelling{{"play", {{0, {.scale = {0.6f, 0.6f}}}, {0.1f, {}, Ease::Overshoot}}}};

}  // namespace

void doruki1::setUp() {
  basis::setUp();
  VX = VY = 0;
  animator.use(swelling);
}

void doruki1::fly() {
  count += frameStep();
  if (count > 30) color.a -= 0.1f;
  if (count > 40) destroy();
}

}  // namespace pelka
