#pragma once

#include "core/ui/kit.h"

namespace pelka {

struct Poster {
  std::string_view picture, product, slogan, address;
};

/// An advert over the whole screen. Game time stands still until it is closed, which removes its canvas.
class AdvertCard : public Image {
 public:
  /// If `earned` is set, the card counts down, and calls it when it is closed after the countdown.
  AdvertCard(const Poster& poster, std::function<void()> earned);

 protected:
  void step() override;

 private:
  static constexpr int framesToWatch = 5 * FrameClock::stepsPerSecond;

  void showCountdown();
  void close();

  std::function<void()> earned_;
  float timeScaleBefore_;
  int framesLeft_ = framesToWatch;
  Text* notice_ = nullptr;
  Slider* gauge_ = nullptr;
  ui::TextButton* closeButton_ = nullptr;
};

}  // namespace pelka
