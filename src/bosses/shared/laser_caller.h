#pragma once

#include "battle/basis.h"

namespace pelka {

/// A straight laser that stands still: it opens, holds its width, and thins out.
class rudaho2 : public basis {
 public:
  static constexpr float beamLength = 8.3f, lengthScale = 10;

 private:
  void setUp() override;
  void fly() override;
};

/// A `rudaho2` that is `width` units wide when fully open. The top of its picture is the end at its caller.
constexpr BulletTemplate straightLaser(std::string_view sprite, float width) {
  constexpr float openScale = 0.5f, beamOfPicture = 0.8f;
  const Vec2 beam{width / openScale, rudaho2::beamLength / rudaho2::lengthScale};
  return {.make = make<rudaho2>,
          .sprite = sprite,
          .size = {beam.x / beamOfPicture, beam.y},
          .contact = Box{beam},
          .tag = Tag::Heavy,
          .order = Layer::Objects,
          .flashes = false};
}

/// A bullet that glides to a point, calls one straight laser there, and leaves after it.
class LaserCaller : public basis {
 protected:
  struct Glide {
    float pull;      ///< The part of the remaining way that each frame covers.
    float endsAt;    ///< The age from which it sits on its target.
    float pace = 1;  ///< How much it ages in a frame.
  };

  explicit LaserCaller(Glide glide) : glide_(glide) {}

  /// Calls `fireLaser`, when the time has come.
  virtual void callLaser() = 0;
  /// The laser reaches from here: straight down, turned by `tilt`.
  void fireLaser(const BulletTemplate& laser, float tilt);

  Vec2 wsVector;  ///< Its target.

 private:
  void fly() final;

  Glide glide_;
};

}  // namespace pelka
