#pragma once

#include "platform/draw_list.h"
#include "platform/object.h"

namespace platform {

// Contact areas, in world units at scale 1. They turn and grow with their sprite.
struct Circle {
  float radius;
  Vec2 offset;
};
struct Box {
  Vec2 size;
  Vec2 offset;
};

struct Collider {
  enum class Shape : std::uint8_t { None, Circle, Box };

  constexpr Collider() = default;
  // NOLINTBEGIN(google-explicit-constructor)
  constexpr Collider(Circle circle)
      : half{circle.radius, circle.radius}, offset(circle.offset), shape(Shape::Circle) {}
  constexpr Collider(Box box) : half(box.size / 2), offset(box.offset), shape(Shape::Box) {}
  // NOLINTEND(google-explicit-constructor)

  Vec2 half, offset;
  Shape shape = Shape::None;
  bool enabled = true;
  /// A sensor is told of its contacts with colliders that are not sensors. No other pair is tested.
  bool isSensor = false;
};

/// An object of the world with a picture, a velocity and perhaps a contact area.
class Sprite : public Object {
 public:
  static constexpr float pixelsPerUnit = 100;

  /// Without a size, the sprite is as large as its picture was drawn.
  explicit Sprite(std::string_view pictureName = {}, int drawOrder = 0, Vec2 units = {});

  float VX = 0, VY = 0;  ///< Units per second of game time.
  float gravity = 0;     ///< Downwards, in units per second squared.
  float idleSpeed = 1;   ///< Of the picture's own motion.
  double idleTime = 0;   ///< Seconds of that motion so far.
  Collider collider;
  int order = 0;  ///< Higher is in front; children are sorted by their own order, not their parent's.
  const Picture* picture = nullptr;
  Vec2 size;  ///< In units at scale 1.
  Color color;
  Cutoff cutoff;
  std::string_view tag;  ///< Tells a sensor what it has met.

  /// Changes the picture; a size that the sprite already has stays.
  void SetSprite(std::string_view pictureName) { SetSprite(findPicture(pictureName)); }
  void SetSprite(const Picture* newPicture);

  [[nodiscard]] float Direction() const { return angleOf({VX, VY}); }
  [[nodiscard]] float Speed() const { return length({VX, VY}); }
  void SetVelocity(float direction, float speed) {
    VX = cosDeg(direction) * speed;
    VY = sinDeg(direction) * speed;
  }
  void MulVelocity(float factor) {
    VX *= factor;
    VY *= factor;
  }

  [[nodiscard]] Transform worldTransform() const;
  /// The upright rectangle round the picture as it is drawn.
  [[nodiscard]] Rect worldBounds() const { return worldTransform().bounds(Rect::around({}, size)); }
  /// Where the sprite's centre can be while all of it is in the camera's view.
  [[nodiscard]] Rect rangeInView() const;

  virtual void Revive() { active = true; }
  virtual void Vanish() { active = false; }

 protected:
  /// For a sensor: in the first frame of a contact, and in every frame of it.
  virtual void onContactEnter(Sprite& /*other*/) {}
  virtual void onContactStay(Sprite& /*other*/) {}

 private:
  friend class Contacts;

  std::uint64_t serial_;
};

}  // namespace platform
