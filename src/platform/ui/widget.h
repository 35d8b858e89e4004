#pragma once

#include "platform/draw_list.h"
#include "platform/object.h"

namespace platform {

/// Points of a parent that a child's position can be measured from. On a canvas they are the screen's edges.
namespace Anchor {
inline constexpr Vec2 Centre{0, 0}, Left{-1, 0}, Right{1, 0}, Top{0, 1}, Bottom{0, -1};
inline constexpr Vec2 TopLeft{-1, 1}, TopRight{1, 1}, BottomLeft{-1, -1}, BottomRight{1, -1};
}  // namespace Anchor

/// The centre and size of a widget, in layout pixels, y up.
struct Place {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 anchor = Anchor::Centre;
  bool fillsParent = false;

  /// As large as the parent, less a margin on every side.
  static constexpr Place filling(float marginX = 0, float marginY = 0) {
    return {.width = -2 * marginX, .height = -2 * marginY, .fillsParent = true};
  }
};

class Widget;

/// A finger or the mouse, as a widget sees it.
struct Pointer {
  Vec2 position;  ///< In layout pixels from the middle of the screen.
  Vec2 movement;  ///< Since the last event.
  Widget* dragged = nullptr;
};

/// An object of a canvas. Children are drawn over their parent, later ones over earlier ones.
class Widget : public Object {
 public:
  explicit Widget(Place place = {});

  Vec2 size;  ///< With `fillsParent`, what is added to the parent's size.
  Vec2 anchor;
  bool fillsParent = false;
  bool blocksPointer = false;  ///< The pointer stops here; events go to it or to an ancestor that takes them.
  bool clipsChildren = false;

  [[nodiscard]] Vec2 extent() const;
  /// From this widget's space to layout pixels from the middle of the screen.
  [[nodiscard]] Transform toLayout() const;
  /// Active all the way up, and not faded out.
  [[nodiscard]] bool isShown() const;
  /// The frontmost widget of this subtree that blocks the pointer at a point of the parent's space.
  Widget* hit(Vec2 point);
  [[nodiscard]] Widget* parentWidget() const { return parent() ? parent()->asWidget() : nullptr; }
  [[nodiscard]] Widget* asWidget() override { return this; }
  [[nodiscard]] const Widget* asWidget() const override { return this; }

  void arrangeAll();
  void drawAll(const Painter& parentPainter) const;

 protected:
  friend class Pointers;

  enum class Gesture { Press, Drag, Drop, Wheel };

  /// A gesture goes to the nearest widget that takes it, from the one that was hit upwards.
  /// `direction` is that of the beginning drag.
  [[nodiscard]] virtual bool takes(Gesture /*gesture*/, Vec2 /*direction*/) const { return false; }

  virtual void onPress(const Pointer& /*pointer*/) {}
  /// The pressing pointer has moved.
  virtual void onMove(const Pointer& /*pointer*/) {}
  /// Always follows a press. `clicked` when the pointer was lifted over the widget without dragging anything.
  virtual void onRelease(bool /*clicked*/) {}

  virtual void onBeginDrag(const Pointer& /*pointer*/) {}
  virtual void onDrag(const Pointer& /*pointer*/) {}
  virtual void onEndDrag(const Pointer& /*pointer*/) {}
  /// For a drop target, while something is dragged. A drop is followed by an exit.
  virtual void onPointerEnter(const Pointer& /*pointer*/) {}
  virtual void onPointerExit(const Pointer& /*pointer*/) {}
  virtual void onDrop(const Pointer& /*pointer*/) {}

  virtual void onWheel(float /*notches*/) {}

  /// Runs at the end of every frame, parents first, when all changes have been made.
  virtual void arrange() {}
  virtual void paint(const Painter& /*painter*/) const {}

  /// How the widget's state shows on it and on all below it.
  struct Look {
    Color tint;
    float scale = 1;
  };
  [[nodiscard]] virtual Look look() const { return {}; }

 private:
  [[nodiscard]] Vec2 parentExtent() const;
  [[nodiscard]] Transform toParent(const Pose& pose) const;
};

/// A picture in a rectangle.
class Image : public Widget {
 public:
  enum class Fit { Stretch, Contain, Cover };

  /// Without a size, the image is as large as its picture was drawn. A picture with a rim always stretches.
  explicit Image(Place place = {}, std::string_view pictureName = {}, Fit howToFit = Fit::Contain);

  const Picture* picture = nullptr;
  Color color;
  Fit fit;

  /// The empty name shows nothing.
  void SetSprite(std::string_view pictureName) { picture = findPicture(pictureName); }

 protected:
  void paint(const Painter& painter) const override;
};

}  // namespace platform
