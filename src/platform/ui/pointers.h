#pragma once

#include <map>

#include "platform/input.h"
#include "platform/ui/widget.h"

namespace platform {

class TextField;

/// Turns touches into the widgets' presses, clicks, drags and drops, each finger by itself.
class Pointers {
 public:
  void dispatch(const Input& input);

  /// The frontmost widget that blocks the pointer at a point of the screen, if any.
  [[nodiscard]] static Widget* widgetAt(Vec2 screenPoint);

  /// The text field that takes the typing: the one that was focused last, while it can be seen and reached.
  [[nodiscard]] TextField* typingInto() const;
  void focus(TextField& field);

 private:
  struct Finger {
    Vec2 start, last;
    Handle<Widget> hit, pressed, dragged, hovered;
    bool hasLeftStart = false;
  };

  static Widget* taker(Widget* from, Widget::Gesture gesture, Vec2 direction = {});
  void begin(const Touch& touch, Vec2 position);
  static void move(Finger& finger, const Touch& touch, Vec2 position);
  static void end(Finger& finger, const Touch& touch, Vec2 position);

  std::map<int, Finger> fingers_;
  Handle<Widget> focused_;
};

}  // namespace platform
