#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/geometry.h"
#include "platform/numeric.h"

namespace platform {

/// A rectangle of whole pixels on a drawing surface.
struct PixelBox {
  int x = 0, y = 0, width = 1, height = 1;
};

/// The colour of the bars round the game, and of whatever else of a page lies round it, as 0xRRGGBB.
inline constexpr std::uint32_t letterboxColour = 0x100c1c;

/// The part of a drawing surface that the game fills: all of it, but for dark bars where the surface is
/// narrower than 4:3 or wider than 20:9, the shapes of screen that the game is made for.
inline PixelBox letterbox(int width, int height) {
  constexpr float narrowest = 4.f / 3, widest = 20.f / 9;
  PixelBox box{.width = std::min(width, toInt(std::ceil(static_cast<float>(height) * widest))),
               .height = std::min(height, toInt(std::ceil(static_cast<float>(width) / narrowest)))};
  box.x = (width - box.width) / 2;
  box.y = (height - box.height) / 2;
  return box;
}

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
