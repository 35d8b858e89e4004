/*
 * Settles what the player's shots and moons do to whatever they touch. A shot carries hp, which it
 * spends on bullets, while enemies and bosses lose Util::getShotpower, read at the moment of the
 * hit. Its contact handler picks the target by tag and then casts to the class that the tag
 * implies, so tag and class must agree or the cast throws.
 */
#include "battle/player_shots.h"

#include "battle/display/effects.h"
#include "core/sound.h"
#include "core/util.h"

namespace pelka {
namespace {

/// Takes `wear` off a durability that may have been worn far below 0 already.
void wearDown(int& hp, int wear) { hp = saturate(std::int64_t{hp} - wear); }

}  // namespace

pshot0::pshot0() : Sprite("effects/shot", Layer::Shots, {0.1f, 0.22f}) {
  // At its scale of 2 it is longer than a frame's flight, so it cannot skip over anything.
  collider = Box{{0.07f, 0.2f}};
  collider.isSensor = true;
}

void pshot0::setUp() {
  limits_ = rangeInView().grown({1, 1});
  hp = Util::getShotoffset();
}

void pshot0::step() {
  if (!ps.timestop && !limits_.contains(position())) destroy();
}

void pshot0::onContactEnter(Sprite& other) {
  if (hp <= 0)
    destroy();
  else if (other.tag == Tag::Normal || other.tag == Tag::Heavy)
    hitBullet(dynamic_cast<basis&>(other));
  else if (other.tag == Tag::Enemy)
    hitEnemy(dynamic_cast<enparam&>(other));
  else if (other.tag == Tag::Boss)
    hitBoss();
}

void pshot0::hitBullet(basis& bullet) {
  // Saved first, because the next line changes bullet.hp. A shot of 5 against a bullet of 3 leaves
  // the bullet at -2 and the shot at 2, so the shot flies on.
  const int durability = bullet.hp;
  wearDown(bullet.hp, hp);
  wearDown(hp, durability);
  if (showsEffects()) spawnAt<shotOffset>(position());
  if (hp < 1) destroy();
  bullet.takeShot();
}

void pshot0::hitEnemy(enparam& enemy) {
  wearDown(enemy.hp, Util::getShotpower());
  if (showsEffects()) spawnAt<shotHit>(position(), scatteredAngle());
  if (enemy.hp < 0) {
    if (showsEffects()) effects::kill(enemy.position(), scatteredAngle());
    // Clearing isDrop as it is read pays the loot once, even if another shot touches the enemy
    // before it is gone.
    if (std::exchange(enemy.isDrop, false)) {
      const std::vector<int> drops = ItemDrop::lottery(enemy.rank);
      ItemDrop::setItem(drops);
      enemy.showDropItem(drops, 1);
    }
    enemy.destroy();
  }
  destroy();
}

void pshot0::hitBoss() {
  if (showsEffects()) {
    const Vec2 place = position() + randomOffset(0.4f, 0.4f);
    spawnAt<shotHit>(place, scatteredAngle());
  }
  Util::playSe(Sfx::BossHit);
  if (ps.bossInvincible < 1) ps.bossHP -= Util::getShotpower();
  destroy();
}

pshot_moon::pshot_moon(std::string_view pictureName, float diameter)
    : Sprite(pictureName, Layer::Shots, {diameter, diameter}) {
  collider = Circle{diameter / 2};
  collider.isSensor = true;
}

void pshot_moon::step() {
  if (ps.timestop) return;
  count += 45 * frameTime();
  // The phase gains 45 a second, so a speed of 200 gives 90 degrees a second and a full swing in 4
  // seconds.
  const float swing = count * 400 / speed;
  setPosition({4.5f * cosDeg(swing), 1.4f - std::abs(sinDeg(swing))});
}

void pshot_moon::onContactEnter(Sprite& other) {
  if (const auto* bullet = dynamic_cast<basis*>(&other); bullet && bullet->isErasedByMoon()) other.destroy();
}

}  // namespace pelka
