#pragma once

#include "core/ui/kit.h"

namespace pelka::camp {

class CompanionMenu;

/// A cell of the companion list. A tap is a click; a drag carries the companion's face to a seat.
class DragObject : public Button {
 public:
  DragObject(Place place, CompanionMenu& menu, int cell);

  Image& figure;
  Text& caption;

  /// The character id that is being dragged, which a change of page meanwhile does not alter; else 0.
  [[nodiscard]] int carried() const { return carried_; }

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 direction) const override {
    return gesture == Gesture::Drag || Button::takes(gesture, direction);
  }
  void onBeginDrag(const Pointer& pointer) override;
  void onDrag(const Pointer& pointer) override;
  void onEndDrag(const Pointer& pointer) override;

 private:
  CompanionMenu& menu_;
  int thisid;  ///< The cell.
  int carried_ = 0;
  Handle<Image> draggingObject;
};

/// A seat of the tank: the frame that takes a dragged companion, round the rider's face.
class DropObject : public Button {
 public:
  DropObject(Place place, CompanionMenu& menu, int seat);

  Image& iconImage;
  bool enabled = true;  ///< False ignores drags.

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 direction) const override {
    return gesture == Gesture::Drop ? enabled : Button::takes(gesture, direction);
  }
  void onPointerEnter(const Pointer& pointer) override;
  void onPointerExit(const Pointer& pointer) override;
  void onDrop(const Pointer& pointer) override;

 private:
  CompanionMenu& menu_;
  int thisid;  ///< The seat.
};

}  // namespace pelka::camp
