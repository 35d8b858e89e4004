#pragma once

#include <optional>

#include "battle/layers.h"
#include "core/ps.h"
#include "core/sfx.h"
#include "platform/services.h"
#include "platform/sprite.h"

namespace pelka {

class basis;
struct BulletTemplate;

/// Asks the battle manager for an effect, which then sounds at most once in six frames.
inline void se(Sfx effect) {
  int& request = ps.S_playSe[static_cast<std::size_t>(effect)];
  if (request < -8) request = 2;
}

inline Vec2 tankPoint() { return {ps.tankX, ps.tankY}; }
inline Vec2 bossPoint() { return {ps.bossX, ps.bossY}; }
inline float aimFrom(Vec2 point) { return angleOf(tankPoint() - point); }
inline bool showsEffects() { return ps.C_config[Config::VisualEffects]; }

/// Uniform in a rectangle about the origin.
inline Vec2 randomOffset(float reachX, float reachY) {
  return {randomFloat(-reachX, reachX), randomFloat(-reachY, reachY)};
}

/// So many angles at equal steps, for a range-based for.
struct Angles {
  float start, step;
  int count;

  struct Iterator {
    const Angles* angles;
    int index;

    float operator*() const { return angles->start + angles->step * static_cast<float>(index); }
    void operator++() { ++index; }
    bool operator==(const Iterator&) const = default;
  };
  [[nodiscard]] Iterator begin() const { return {this, 0}; }
  [[nodiscard]] Iterator end() const { return {this, std::max(count, 0)}; }
};

/// From `start` in steps while below `start + span`. Rounding never adds one at the very end.
inline Angles arc(float start, float span, float step) {
  return {start, step, toInt(std::ceil(span / step - 1e-3f))};
}
inline Angles ring(float start, float step) { return arc(start, 360, step); }
inline Angles ringOf(float count, float start = 0) { return ring(start, 360 / count); }

/// How one bullet is fired.
struct Shot {
  int strength = 0;          ///< The class 0..5 that sets its durability and damage.
  std::optional<Vec2> from;  ///< By default, the firer's centre.
  float speed = 0;           ///< Units per second.
  float angle = 0;
  float scale = 1;
  Vec2 hitback;      ///< How far each of the player's hits pushes a heavy bullet.
  double blank = 0;  ///< Whatever else the bullet's class wants to know.
};

/// Anything that fires: enemies, and the bullets that have bullets of their own.
class Shooter : public Sprite {
 public:
  using Sprite::Sprite;

  /// The bullet's set-up runs later in the frame, so the caller may still change it.
  basis& CreateShot(const BulletTemplate& kind, const Shot& shot);
  /// Fires after so many seconds of game time from where the firer is now, unless it is gone by then.
  void CreateShotD(float time, const BulletTemplate& kind, Shot shot);

 protected:
  /// The direction of the tank.
  [[nodiscard]] float aim() const { return aimFrom(position()); }
  [[nodiscard]] Vec2 onRing(float direction, float radius = 1) const {
    return position() + polar(direction, radius);
  }
};

}  // namespace pelka
