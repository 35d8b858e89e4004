#pragma once

#include "platform/geometry.h"

namespace platform {

/// The area that the game is drawn to. Its points are in pixels from the lower left corner.
struct Screen {
  /// Widgets are placed in layout pixels, from the middle. This much is in view on every screen.
  static constexpr Vec2 layoutSize{1280, 720};

  Vec2 size = layoutSize;

  [[nodiscard]] float layoutScale() const { return std::min(size.x / layoutSize.x, size.y / layoutSize.y); }
  [[nodiscard]] Vec2 visibleLayout() const { return size / layoutScale(); }
  [[nodiscard]] Transform layoutToScreen() const {
    return Transform::of(size / 2, {layoutScale(), layoutScale()});
  }
};

struct Camera {
  static constexpr float defaultSize = 3.6f;

  Vec2 position;
  float orthographicSize = defaultSize;  ///< Half the height of the view, in world units.

  [[nodiscard]] Transform worldToScreen(const Screen& screen) const {
    const float scale = screen.size.y / (2 * orthographicSize);
    return Transform::of(screen.size / 2 - position * scale, {scale, scale});
  }
  [[nodiscard]] Rect view(const Screen& screen) const {
    return Rect::around(position, screen.size * (2 * orthographicSize / screen.size.y));
  }
};

}  // namespace platform
