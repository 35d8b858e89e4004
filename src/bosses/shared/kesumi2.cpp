/*
 * Starts once at speed 0.25, then compounds by 0.5% a frame, nearing 2 after about 417 frames.
 */
#include "bosses/shared/kesumi2.h"

namespace pelka {

void kesumi2::fly() {
  constexpr float framesAtRest = 70;
  count += frameStep();
  if (firstTime(stepflg1, count >= framesAtRest)) SetVelocity(angle, 0.25f);
  if (count > framesAtRest && Speed() < 2) MulVelocity(1.005f);
  outofrange(2);
}

}  // namespace pelka
