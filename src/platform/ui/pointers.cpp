/*
 * Hands touches, wheel turns and typing to the widgets of the scene. A finger that lands on a
 * widget gets a record that lasts until the touch is over, and later events go by that record, so
 * a press or drag stays with the widget that took it. Takers of a gesture are found by a hit test
 * and a climb through the parents. Hit tests use screen points, whereas widgets are told layout
 * positions.
 */
#include "platform/ui/pointers.h"

#include "platform/runtime.h"
#include "platform/ui/text_field.h"

namespace platform {
namespace {

/// A finger may wander this many layout pixels and still tap.
constexpr float dragThreshold = 12;

Vec2 inLayout(Vec2 screenPoint) { return runtime().screen().layoutToScreen().undo(screenPoint); }

}  // namespace

Widget* Pointers::widgetAt(Vec2 screenPoint) {
  const std::vector<Widget*> canvases = scene().canvases();
  // Asked from last to first, so a later canvas gets the point before an earlier one.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    if (Widget* found = (*canvas)->hit(inLayout(screenPoint))) return found;
  return nullptr;
}

// The widget itself is asked before its parents; null when none of them takes the gesture, or when
// `from` is null.
Widget* Pointers::taker(Widget* from, Widget::Gesture gesture, Vec2 direction) {
  while (from && !from->takes(gesture, direction)) from = from->parentWidget();
  return from;
}

void Pointers::focus(TextField& field) { focused_ = &field; }

TextField* Pointers::typingInto() const {
  if (!focused_) return nullptr;
  // The field gets typing only while a hit test at its centre finds it, so one that is covered
  // there receives nothing, though it keeps the focus.
  const Vec2 centre = runtime().screen().layoutToScreen()(focused_->toLayout().origin);
  return widgetAt(centre) == focused_.get() ? static_cast<TextField*>(focused_.get()) : nullptr;
}

void Pointers::dispatch(const Input& input) {
  for (const Touch& touch : input.touches()) {
    const Vec2 position = inLayout(touch.position);
    if (touch.phase == Touch::Phase::Began) {
      begin(touch, position);
    } else if (const auto finger = fingers_.find(touch.finger); finger != fingers_.end()) {
      if (touch.phase == Touch::Phase::Moved) move(finger->second, touch, position);
      if (touch.isOver()) {
        end(finger->second, touch, position);
        fingers_.erase(finger);
      }
    }
  }
  for (const Wheel& wheel : input.wheel())
    if (Widget* widget = taker(widgetAt(wheel.position), Widget::Gesture::Wheel))
      widget->onWheel(wheel.notches);
  for (const Typing& typing : input.typing())
    if (TextField* field = typingInto()) field->type(typing);
}

void Pointers::begin(const Touch& touch, Vec2 position) {
  Widget* hit = widgetAt(touch.position);
  Widget* pressed = taker(hit, Widget::Gesture::Press);
  // A widget obeys one finger at a time.
  const auto isHeld = [&](const auto& entry) {
    const Finger& other = entry.second;
    // Two fingers may hit different children of one button, so the takers of the press are
    // compared as well. The test for null keeps fingers that press nothing from counting as the
    // same.
    return other.hit.get() == hit || (pressed && other.pressed.get() == pressed);
  };
  // A finger turned away here gets no record, so its later moves and its end are ignored.
  if (!hit || std::ranges::any_of(fingers_, isHeld)) return;
  fingers_[touch.finger] = {.start = position, .last = position, .hit = hit, .pressed = pressed};
  if (pressed) pressed->onPress({position});
}

void Pointers::move(Finger& finger, const Touch& touch, Vec2 position) {
  // The question of who takes the drag is put once, with the direction at that moment: (8, 8) is
  // still a tap, (9, 9) is not. If nobody takes it, the press goes on.
  if (!finger.hasLeftStart && length(position - finger.start) > dragThreshold) {
    finger.hasLeftStart = true;
    finger.dragged = taker(finger.hit.get(), Widget::Gesture::Drag, position - finger.start);
    if (finger.dragged) {
      // The drag ends the press without a click. Clearing `pressed` keeps end() from releasing it
      // a second time.
      if (finger.pressed) std::exchange(finger.pressed, {})->onRelease(false);
      finger.dragged->onBeginDrag({position, {}, finger.dragged.get()});
    }
  }
  // The exchange yields the step since the last event and stores the new position for the next.
  const Pointer pointer{position, position - std::exchange(finger.last, position), finger.dragged.get()};
  if (finger.pressed) finger.pressed->onMove(pointer);
  if (!finger.dragged) return;

  finger.dragged->onDrag(pointer);
  Widget* target = taker(widgetAt(touch.position), Widget::Gesture::Drop);
  // Enter and exit are sent only on a change, and the old target hears of it before the new one.
  if (target == finger.hovered.get()) return;
  if (finger.hovered) finger.hovered->onPointerExit(pointer);
  finger.hovered = target;
  if (target) target->onPointerEnter(pointer);
}

void Pointers::end(Finger& finger, const Touch& touch, Vec2 position) {
  const bool lifted = touch.phase == Touch::Phase::Ended;
  // A click needs the finger to lift over the widget that took the press; it may stray in between.
  // A cancelled touch releases without a click.
  if (finger.pressed)
    finger.pressed->onRelease(lifted && taker(widgetAt(touch.position), Widget::Gesture::Press) ==
                                            finger.pressed.get());
  const Pointer pointer{position, {}, finger.dragged.get()};
  if (finger.hovered) {
    // Tested again at the final point, which may differ from that of the last move.
    const bool stillThere = taker(widgetAt(touch.position), Widget::Gesture::Drop) == finger.hovered.get();
    if (lifted && finger.dragged && stillThere) finger.hovered->onDrop(pointer);
    finger.hovered->onPointerExit(pointer);
  }
  // The dragged widget hears of the end last, after any drop, and also when the touch was
  // cancelled.
  if (finger.dragged) finger.dragged->onEndDrag(pointer);
}

}  // namespace platform
