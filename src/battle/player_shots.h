#pragma once

#include "battle/enparam.h"

namespace pelka {

/// The tank's shot.
class pshot0 : public Sprite {
 public:
  pshot0();

  void setparam(float speed, float direction) { SetVelocity(direction, speed); }

  int hp = 0;  ///< What is left of its power to cancel bullets.

 protected:
  void setUp() override;
  void step() override;
  void onContactEnter(Sprite& other) override;

 private:
  void hitBullet(basis& bullet);
  void hitEnemy(enparam& enemy);
  void hitBoss();
  [[nodiscard]] float scatteredAngle() const { return Angle + randomFloat(-10, 10); }

  Rect limits_;
};

/// A moon on the player's side. It swings over the field and erases the bullets that are marked for it.
class pshot_moon : public Sprite {
 public:
  pshot_moon(std::string_view pictureName, float diameter);

  /// A swing there and back takes `speed` / 50 seconds.
  float speed = 1;

  void setparam(float period, float /*direction*/) { speed = period; }

 protected:
  void step() override;
  void onContactEnter(Sprite& other) override;

 private:
  float count = 0;  // The phase of the swing.
};

}  // namespace pelka
