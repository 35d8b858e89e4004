/*
 * Turns a bullet template and a Shot into a live bullet, at once or after a delay.
 */
#include "battle/shooter.h"

#include "battle/basis.h"
#include "core/util.h"

namespace pelka {

basis& Shooter::CreateShot(const BulletTemplate& kind, const Shot& shot) {
  basis& bullet = kind.make();
  bullet.size = kind.size;
  bullet.SetSprite(kind.sprite);
  bullet.collider = kind.contact;
  bullet.tag = kind.tag;
  bullet.order = kind.order;
  bullet.gravity = kind.gravity;
  bullet.flashes = kind.flashes;

  bullet.setPosition(shot.from.value_or(position()));
  bullet.Angle = shot.angle - 90;  // Templates are drawn pointing up.
  bullet.setScale(shot.scale);
  bullet.setparam(shot.speed, shot.angle, shot.blank);
  bullet.hitback = shot.hitback;
  // The class is kept apart from hp, since hp wears down while MainTank still needs the class to
  // work out damage.
  bullet.id = shot.strength;
  bullet.hp = Util::sTs(shot.strength, ps.S_stageNumber);
  return bullet;
}

void Shooter::CreateShotD(float time, const BulletTemplate& kind, Shot shot) {
  shot.from = shot.from.value_or(position());
  // Both are captured by value, so the caller's template may be a temporary.
  after(time, [this, kind, shot] { CreateShot(kind, shot); });
}

}  // namespace pelka
