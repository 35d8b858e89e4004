/*
 * Carries an enemy bullet from launch to removal. setUp() must come before any range check, as it
 * records the range that outofrange() grows by its margin; after that step() moves the bullet
 * through fly(), which derived classes override.
 */
#include "battle/basis.h"

#include "battle/display/effects.h"

namespace pelka {

void basis::setparam(float launchSpeed, float launchAngle, double packed) {
  speed = launchSpeed;
  angle = launchAngle;
  blank = packed;
  SetVelocity(angle, speed);
}

void basis::takeShot() {
  if (hp < 1) destroy();
  if (tag == Tag::Heavy) setPosition(position() + hitback * knockbackFactor());
}

void basis::setUp() {
  // A bullet fired into a bullet clear still flashes as it goes.
  if (showsEffects()) createEffect();
  psDeleteShot();
  setrange();
}

void basis::step() {
  // Frozen time holds back the bullet clear as well as the flight.
  if (ps.timestop) return;
  psDeleteShot();
  fly();
}

void basis::createEffect() {
  if (!flashes) return;
  auto& flash = spawnAt<shotEffect>(position());
  flash.size = size;
  flash.SetSprite(picture);
  flash.Angle = Angle;
  flash.ScaleX = 1.5f * ScaleX;
  flash.ScaleY = 1.5f * ScaleY;
}

void basis::psDeleteShot() {
  if (ps.bossShotDelete > 0) destroy();
}

void basis::outofrange(const Rect& limits) {
  // The centre decides, not the bullet's edge.
  if (!limits.contains(position())) destroy();
}

}  // namespace pelka
