/*
 * Moves a caller to its target, where it fires once at age 70 through the subclass's `callLaser`,
 * and runs the laser's own width by age.
 */
#include "bosses/shared/laser_caller.h"

namespace pelka {

void rudaho2::setUp() {
  basis::setUp();
  ScaleX = 0;
  ScaleY = lengthScale;
}

void rudaho2::fly() {
  constexpr float widthPerFrame = 0.05f;
  count += frameStep();
  if (count > 10 && count < 21) ScaleX = (count - 10) * widthPerFrame;
  if (count > 70) ScaleX = std::max(ScaleX - widthPerFrame, 0.f);
  if (count >= 80) destroy();
}

void LaserCaller::fly() {
  count += glide_.pace * frameStep();
  // Each step covers only a part of the remaining way, so the jump at `endsAt` is what makes it
  // arrive.
  setPosition(count < glide_.endsAt ? lerp(position(), wsVector, glide_.pull) : wsVector);
  if (firstTime(stepflg1, count >= 70)) {
    se(Sfx::Laser);
    callLaser();
  }
  if (count > 150) destroy();
}

void LaserCaller::fireLaser(const BulletTemplate& laser, float tilt) {
  // The laser is placed by its centre, half a beam out: tilt 0 puts it 4.15 away at -90 degrees.
  CreateShot(
      laser,
      {.strength = 4, .from = onRing(tilt - 90, rudaho2::beamLength / 2), .angle = tilt + 90, .scale = 0.5f});
}

}  // namespace pelka
