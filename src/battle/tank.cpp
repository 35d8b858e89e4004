/*
 * Lets enemy bullets hurt the tank and shows the result on its figure. MainTank handles the
 * contact, has takeHit subtract the damage, and starts the invincible frames that TankFigure turns
 * into a blink. The two meet through the state in ps.
 */
#include "battle/tank.h"

#include "battle/display/effects.h"
#include "battle/display/gauges.h"
#include "core/util.h"

namespace pelka {
namespace {

constexpr float framesInvincible = 24;

}  // namespace

MainTank::MainTank() : Sprite("hud/hit_circle", Layer::Tank + 2, {0.4f, 0.4f}) {
  collider = Circle{0.2f};
  collider.isSensor = true;
}

void MainTank::onContactStay(Sprite& other) {
  auto* bullet = dynamic_cast<basis*>(&other);
  if (!bullet || ps.S_attr == BattleState::Won || ps.S_attr == BattleState::Clashed || ps.P_invincible > 0)
    return;

  if (bullet->tag == Tag::Normal || bullet->tag == Tag::Ghost) {
    takeHit(*bullet, Sfx::TankHit, 120);
    if (showsEffects()) effects::tankSpark(tankPoint() + randomOffset(0.45f, 0.45f));
    bullet->destroy();
  } else if (bullet->tag == Tag::Heavy) {
    bullet->touchTank();
    // Integer division: 95 loses 9, and below 10 nothing is lost.
    bullet->hp -= bullet->hp / 10;
    // A heavy bullet survives the hit and may still overlap in the next frame, so without this it
    // would hurt again at once.
    ps.P_invincible = framesInvincible;
    takeHit(*bullet, Sfx::TankHeavyHit, 150);
  }
}

void MainTank::takeHit(const basis& bullet, Sfx sound, float flash) {
  const float damage = Util::calcDamage(Util::sTp(bullet.id, ps.S_stageNumber), Util::getDefence());
  se(sound);
  spawnAt<Damage>(tankPoint() + Vec2{0, 0.4f}).setValue(damage);
  // With a flash of 120 and half the hit points left before this hit, the value is 70. A stronger
  // flash that is already set is kept.
  if (showsEffects())
    ps.S_damageHitEffect = std::max(ps.S_damageHitEffect, toInt(flash - ps.P_nowhp / ps.P_maxhp * 100));
  ps.P_nowhp = std::max(ps.P_nowhp - damage, bullet.isDeath ? 1.f : 0.f);
}

TankFigure::TankFigure()
    : Object("tank"),
      dome_(add<Object>()),
      barrel_(dome_.add<Sprite>("tank/barrel", Layer::Tank)),
      hull_(dome_.add<Sprite>("tank/hull", Layer::Tank + 1)) {
  dome_.Y = ps.tankY - standingY;
  dome_.add<MainTank>();
  dome_.add<charhp_progress>();
}

void TankFigure::step() {
  barrel_.Angle = ps.P_angle;
  hull_.idleSpeed = ps.timestop ? 0 : 1;
  // The tint changes every four frames: 23 to 20 are tinted, 19 to 16 are plain.
  const bool blinks = ps.P_invincible > 0 && !ps.timestop && ps.S_attr != BattleState::Won &&
                      toInt(ps.P_invincible / 4) % 2 == 1;
  hull_.color = blinks ? Color::hex(0xff9aa8) : Color{};
}

}  // namespace pelka
