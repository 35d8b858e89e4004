#pragma once

#include "platform/ui/widget.h"

namespace platform {

/// Shows part of a taller content, moved by dragging and by the wheel. The content's active children are laid
/// out by their sizes from left to right and from the top down, anew in every frame.
class ScrollList : public Widget {
 public:
  ScrollList(Place place, Vec2 gap, std::string_view thumbPicture);

  Widget& content;
  /// The children stand in one line instead, which is moved sideways; "top" then means its left end.
  bool sideways = false;

  /// 1 is the top and 0 the bottom. It is kept as a fraction, so it holds for rows that arrive later.
  [[nodiscard]] float scrollPosition() const { return position_; }
  void setScrollPosition(float position);
  void rebuildLayout();

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Drag || gesture == Gesture::Wheel;
  }
  void onDrag(const Pointer& pointer) override;
  void onEndDrag(const Pointer& pointer) override;
  void onWheel(float notches) override;
  void step() override;
  void arrange() override { rebuildLayout(); }

 private:
  /// Of a size, the side that scrolls.
  [[nodiscard]] float along(Vec2 box) const { return sideways ? box.x : box.y; }
  [[nodiscard]] float hiddenLength() const { return std::max(along(content.size) - along(extent()), 0.f); }
  [[nodiscard]] std::vector<Widget*> cells() const;
  void layOutInRows();
  void layOutInLine();
  void placeThumb();
  void scrollBy(float pixels);

  Image& thumb_;
  Vec2 gap_;
  float position_ = 1;
  float speed_ = 0;  // Pixels a frame; the list coasts on after a flick.
  bool dragging_ = false;
};

}  // namespace platform
