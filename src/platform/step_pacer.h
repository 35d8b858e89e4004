#pragma once

#include <algorithm>
#include <chrono>

#include "platform/frame_clock.h"

namespace platform {

/// Says how many fixed steps the time that has really passed is worth.
class StepPacer {
 public:
  using Seconds = std::chrono::duration<double>;
  static constexpr Seconds stepLength{1.0 / FrameClock::stepsPerSecond};

  /// A slow machine catches up by `mostSteps` at most; beyond that the game slows down.
  explicit StepPacer(int mostSteps = 4) : mostSteps_(mostSteps) {}

  int stepsFor(Seconds elapsed) {
    owed_ = std::min(owed_ + elapsed, mostSteps_ * stepLength);
    // A step is taken a little early rather than a frame late, or jitter would make the motion stutter.
    const int steps = static_cast<int>((owed_ + earliness) / stepLength);
    owed_ -= steps * stepLength;
    return steps;
  }

  [[nodiscard]] Seconds untilNextStep() const { return stepLength - earliness - owed_; }

 private:
  static constexpr Seconds earliness{0.003};

  int mostSteps_;
  Seconds owed_{0};
};

}  // namespace platform
