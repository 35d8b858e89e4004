#pragma once

#include "platform/ui/widget.h"

namespace platform {

/// A picture that can be pressed; its children are its label. It darkens while held and greys when disabled.
class Button : public Image {
 public:
  explicit Button(Place place = {}, std::string_view pictureName = {});

  bool interactable = true;
  std::function<void()> clicked;
  std::function<void()> pressed, released;  ///< Every press is followed by a release, before any click.

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Press;
  }
  void onPress(const Pointer& pointer) override;
  void onRelease(bool wasClicked) override;
  [[nodiscard]] Look look() const override;
  virtual void onClick();

 private:
  bool held_ = false;
};

/// A button that shows or hides a mark with each click, before `clicked` is called.
class Toggle : public Button {
 public:
  /// The box stands at the left end of the place.
  Toggle(Place place, std::string_view boxPicture, std::string_view markPicture);

  [[nodiscard]] bool isOn() const { return mark_.active; }
  void setOn(bool on) { mark_.active = on; }

 protected:
  void onClick() override;

 private:
  Image& mark_;
};

/// A horizontal gauge, which the player can set if it is interactable.
class Slider : public Widget {
 public:
  struct Pictures {
    std::string_view track, fill, knob;
  };

  Slider(Place place, Pictures pictures);

  bool wholeNumbers = false;
  std::function<void()> changed;  ///< Whenever the value changes, by hand or by code.

  void setInteractable(bool interactable) { blocksPointer = interactable; }
  [[nodiscard]] float value() const { return value_; }
  /// The value stays between 0 and the maximum.
  void setValue(float value);
  void setMaxValue(float max);

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Press;
  }
  void onPress(const Pointer& pointer) override { onMove(pointer); }
  void onMove(const Pointer& pointer) override;
  void arrange() override;

 private:
  [[nodiscard]] float travel() const { return extent().x - track_.size.y; }

  Image& track_;
  Image& fill_;
  Image& knob_;
  float value_ = 0, max_ = 1;
};

/// An on-screen stick that moves sideways and springs back.
class Stick : public Widget {
 public:
  /// All of the place takes the finger; the pictures keep their own sizes.
  Stick(Place place, std::string_view basePicture, std::string_view knobPicture);

  /// From -1 at the left end of its travel to 1 at the right.
  [[nodiscard]] float horizontal() const { return horizontal_; }

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Press;
  }
  void onPress(const Pointer& pointer) override { onMove(pointer); }
  void onMove(const Pointer& pointer) override;
  void onRelease(bool /*clicked*/) override { horizontal_ = 0; }
  void arrange() override { knob_.X = horizontal_ * travel(); }

 private:
  [[nodiscard]] float travel() const { return std::max((base_.size.x - knob_.size.x) / 2, 1.f); }

  Image& base_;
  Image& knob_;
  float horizontal_ = 0;
};

}  // namespace platform
