#pragma once

#include "platform/numeric.h"

// Everywhere y points up, and angles are degrees, counter-clockwise from +x.
namespace platform {

struct Vec2 {
  float x = 0, y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

constexpr Vec2 toVec2(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float squaredLength(Vec2 v) { return dot(v, v); }
inline float length(Vec2 v) { return std::sqrt(squaredLength(v)); }
inline float angleOf(Vec2 v) { return std::atan2(v.y, v.x) * degreesPerRadian; }
inline Vec2 polar(float angle, float radius = 1) { return {cosDeg(angle) * radius, sinDeg(angle) * radius}; }
/// The point a fraction `t` of the way from `a` to `b`; it stops at both ends.
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }

struct Rect {
  Vec2 min, max;

  static constexpr Rect around(Vec2 centre, Vec2 size) { return {centre - size / 2, centre + size / 2}; }

  [[nodiscard]] constexpr Vec2 size() const { return max - min; }
  [[nodiscard]] constexpr Vec2 centre() const { return (min + max) / 2; }
  [[nodiscard]] constexpr Rect grown(Vec2 margin) const { return {min - margin, max + margin}; }
  [[nodiscard]] constexpr bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  [[nodiscard]] constexpr bool overlaps(const Rect& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }
  [[nodiscard]] constexpr Rect intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  [[nodiscard]] constexpr Rect joined(const Rect& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map, given by where it puts the two unit vectors and the origin.
struct Transform {
  Vec2 right{1, 0}, up{0, 1}, origin;

  /// `facing` is the unit vector of the rotation.
  static constexpr Transform of(Vec2 position, Vec2 scale, Vec2 facing = {1, 0}) {
    return {facing * scale.x, Vec2{-facing.y, facing.x} * scale.y, position};
  }

  [[nodiscard]] constexpr Vec2 stretch(Vec2 v) const { return right * v.x + up * v.y; }
  constexpr Vec2 operator()(Vec2 point) const { return origin + stretch(point); }

  /// The upright rectangle round the image of `rect`.
  [[nodiscard]] Rect bounds(const Rect& rect) const {
    const Vec2 size = rect.size();
    return Rect::around((*this)(rect.centre()), {std::abs(right.x * size.x) + std::abs(up.x * size.y),
                                                 std::abs(right.y * size.x) + std::abs(up.y * size.y)});
  }

  /// The point that is mapped to `point`; not finite when the map is flat.
  [[nodiscard]] constexpr Vec2 undo(Vec2 point) const {
    const Vec2 v = point - origin;
    return Vec2{v.x * up.y - v.y * up.x, v.y * right.x - v.x * right.y} / (right.x * up.y - right.y * up.x);
  }

  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    return {outer.stretch(inner.right), outer.stretch(inner.up), outer(inner.origin)};
  }
};

}  // namespace platform
