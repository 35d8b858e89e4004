/*
 * Drives a beam by its age: each frame sets the scales, places the beam by them, then lets the
 * subclass's hooks ignite, turn and switch harm.
 */
#include "bosses/shared/boss_laser.h"

namespace pelka {
namespace {

constexpr float thinScale = 0.1f;
constexpr float gapFromBoss = 0.3f;
// Ages, in frames.
constexpr float grownAt = 40, widensAt = 90, firesAt = 130;

}  // namespace

void BossLaser::setUp() {
  basis::setUp();
  setScale(thinScale);
  unpackBlank();
  setHarmful(false);
  reachOutFromBoss();
}

void BossLaser::fly() {
  count += frameStep();
  if (count < grownAt) ScaleX = 0.047f * count + thinScale;
  // The floor keeps the thin line at first: with `maxwidth` 1.5, age 91 gives 0.0375, so 0.1
  // holds; age 110 gives 0.75.
  if (count > widensAt && count < firesAt)
    ScaleY = std::max((count - widensAt) * maxwidth / (firesAt - widensAt), thinScale);
  reachOutFromBoss();

  const auto endsAt = static_cast<float>(timecount);
  if (firstTime(stepflg1, count >= firesAt + 1)) ignite();
  if (count > firesAt && count < endsAt) turn();
  setHarmful(count >= firesAt && count <= endsAt);
  if (count > endsAt) {
    ScaleY -= 3 * frameTime();
    if (ScaleY <= 0) destroy();
  }
}

void BossLaser::reachOutFromBoss() {
  // The position is the beam's centre, so adding half the scaled length holds the near end still
  // while it grows.
  setPosition(bossPoint() + polar(angle, beamLength / 2 * ScaleX + gapFromBoss));
  Angle = angle;
}

}  // namespace pelka
