#pragma once

#include "platform/input.h"
#include "platform/ui/text.h"

namespace platform {

/// One line of typed text. What an input method is still composing is shown, but is not yet part of the text.
class TextField : public Image {
 public:
  TextField(Place place, std::string_view pictureName, const TextStyle& style, std::string placeholder);

  std::function<void()> submitted;  ///< By the Enter key.

  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] bool isComposing() const { return !composition_.empty(); }
  void setText(std::string_view text);
  void focus();
  void type(const Typing& typing);
  /// Where the field lies in a window whose points `windowToScreen` takes to the screen's, in the window's
  /// points, which run downwards: `min` is the upper left corner.
  [[nodiscard]] Rect placeIn(const Transform& windowToScreen) const;

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Press;
  }
  void onPress(const Pointer& /*pointer*/) override { focus(); }
  void arrange() override;

 private:
  std::string text_, composition_;
  Text& placeholder_;
  Text& shown_;
  Text& caret_;
};

}  // namespace platform
