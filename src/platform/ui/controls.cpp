/*
 * Turns presses, moves and releases into the state of buttons, toggles, sliders and sticks. A
 * button remembers between press and release whether it is held, and a toggle hooks into its
 * click. Slider and stick bring the pointer into their own layout and measure it against the
 * knob's travel; arranging then derives the pictures from the stored value.
 */
#include "platform/ui/controls.h"

namespace platform {

Button::Button(Place place, std::string_view pictureName) : Image(place, pictureName) {
  blocksPointer = true;
}

void Button::onPress(const Pointer& /*pointer*/) {
  // A press on a disabled button is not held, so its release is ignored too.
  held_ = interactable;
  if (held_ && pressed) pressed();
}

void Button::onRelease(bool wasClicked) {
  if (!std::exchange(held_, false)) return;
  if (released) released();
  // Disabling the button during the hold still lets `released` run, but stops the click.
  if (wasClicked && interactable) onClick();
}

void Button::onClick() {
  // Called on a copy, since the handler may bind the button anew.
  if (const auto handler = clicked) handler();
}

Widget::Look Button::look() const {
  if (!interactable) return {.tint = {0.72f, 0.7f, 0.76f, 0.6f}};
  return held_ ? Look{.tint = {0.82f, 0.8f, 0.84f}, .scale = 0.96f} : Look{};
}

Toggle::Toggle(Place place, std::string_view boxPicture, std::string_view markPicture)
    : Button(place),
      mark_(add<Image>(Place{.x = place.height / 2, .anchor = Anchor::Left}, boxPicture)
                .add<Image>(Place{}, markPicture)) {
  setOn(false);
}

void Toggle::onClick() {
  // Flipped first, so that the `clicked` handler reads the new state.
  setOn(!isOn());
  Button::onClick();
}

Slider::Slider(Place place, Pictures pictures)
    : Widget(place),
      track_(add<Image>(Place{}, pictures.track)),
      fill_(add<Image>(Place{}, pictures.fill)),
      knob_(add<Image>(Place{}, pictures.knob)) {
  setInteractable(true);
}

void Slider::setValue(float value) {
  value = std::clamp(wholeNumbers ? std::round(value) : value, 0.f, max_);
  // The value is stored before `changed` runs, so the handler sees the new one; setting an equal
  // value calls nothing.
  if (std::exchange(value_, value) != value && changed) changed();
}

void Slider::setMaxValue(float max) {
  max_ = std::max(max, 0.f);
  // Brings the value under a lowered maximum, which may call `changed`.
  setValue(value_);
}

void Slider::onMove(const Pointer& pointer) {
  // x counts from the middle: with a travel of 200 and a maximum of 10, x = 50 gives 0.75 and so
  // 7.5.
  setValue((toLayout().undo(pointer.position).x / travel() + 0.5f) * max_);
}

void Slider::arrange() {
  const float filled = max_ > 0 ? travel() * value_ / max_ : 0;
  track_.size.x = extent().x;
  fill_.size.x = fill_.size.y + filled;
  // Moving by half of what the width gains keeps the left end still while the right end follows
  // the knob.
  fill_.X = (filled - travel()) / 2;
  knob_.X = filled - travel() / 2;
}

Stick::Stick(Place place, std::string_view basePicture, std::string_view knobPicture)
    : Widget(place), base_(add<Image>(Place{}, basePicture)), knob_(add<Image>(Place{}, knobPicture)) {
  blocksPointer = true;
}

void Stick::onMove(const Pointer& pointer) {
  horizontal_ = std::clamp(toLayout().undo(pointer.position).x / travel(), -1.f, 1.f);
}

}  // namespace platform
