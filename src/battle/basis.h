#pragma once

#include "battle/shooter.h"

namespace pelka {

/// An enemy bullet. By itself it flies straight; a class that does more overrides `fly`.
class basis : public Shooter {
 public:
  int hp = 0;  ///< Durability against the player's shots.
  int id = 0;  ///< Strength class.
  Vec2 hitback;
  double blank = 0;      ///< Extra values from the firer, packed as decimal digits.
  float speed = 0;       ///< At launch.
  float angle = 0;       ///< The direction of launch; `Angle` is how the picture is turned.
  bool isDeath = false;  ///< Its hit never takes the tank's last hit point.
  bool flashes = true;

  void setparam(float launchSpeed, float launchAngle, double packed);

  /// A player's shot has just worn it down: it goes when used up, and a heavy one is pushed back.
  virtual void takeShot();
  /// It is heavy and is touching the tank.
  virtual void touchTank() {}
  [[nodiscard]] virtual bool isErasedByMoon() const { return false; }

 protected:
  /// The spawn flash, the bullet clear and the range.
  void setUp() override;
  /// Unless frozen: the bullet clear, then `fly`.
  void step() override;
  virtual void fly() { outofrange(); }

  void createEffect();
  /// Removes the bullet while a bullet clear runs.
  void psDeleteShot();
  void setrange() { range = rangeInView(); }
  /// Removes the bullet when it is further than the margin outside its range.
  void outofrange(float margin = 2.5f) { outofrange(range.grown({margin, margin})); }
  void outofrange(const Rect& limits);

  /// True the first time that `condition` holds, which `done` remembers.
  static bool firstTime(bool& done, bool condition) { return condition && !std::exchange(done, true); }
  /// The factor by which the tank's upgrades lengthen a push.
  static float knockbackFactor() { return 1 + static_cast<float>(ps.P_knockback) / 100; }

  Rect range;       ///< Where its centre could be with all of it in view, as of its set-up.
  float count = 0;  ///< Its age, in frames unless its class says otherwise.
  bool stepflg1 = false, stepflg2 = false, stepflg3 = false;  ///< Steps of its class that have been taken.
};

/// Creates a bullet of a class, passing on what its constructor takes: `make<Spiral, Sense::Left>`.
template <std::derived_from<basis> Class, auto... arguments>
basis& make() {
  return spawn<Class>(arguments...);
}

/// A kind of bullet. Sizes are in units at scale 1.
struct BulletTemplate {
  basis& (*make)() = pelka::make<basis>;
  std::string_view sprite;
  Vec2 size;
  Collider contact;
  std::string_view tag = Tag::Normal;
  int order = Layer::Bullets;
  float gravity = 0;
  bool flashes = true;
};

/// An ordinary bullet with a picture from "bullets/", sized to look `across` units wide when fired at
/// `scale`.
struct SmallBullet {
  basis& (*make)() = pelka::make<basis>;
  std::string_view sprite;
  float scale = 1;
  float across = 0.28f;
  std::string_view tag = Tag::Normal;
  float gravity = 0;
};

constexpr BulletTemplate small(const SmallBullet& bullet) {
  constexpr float bodyOfPicture = 0.8f, contactOfBody = 0.6f;
  const float body = bullet.across / bullet.scale;
  return {.make = bullet.make,
          .sprite = bullet.sprite,
          .size = Vec2{body, body} / bodyOfPicture,
          .contact = Circle{body * contactOfBody / 2},
          .tag = bullet.tag,
          .gravity = bullet.gravity};
}

}  // namespace pelka
