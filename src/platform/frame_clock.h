#pragma once

namespace platform {

/// The game advances in fixed steps, whatever the monitor does.
struct FrameClock {
  static constexpr int stepsPerSecond = 60;

  float timeScale = 1;       ///< 0 pauses, 0.5 is slow motion.
  int targetFrameRate = -1;  ///< At most this many pictures are drawn a second; -1 draws after every step.
  bool verticalSync = true;

  float stepScale = 1;  ///< The time scale as it was when the running step began.
  double gameTime = 0;  ///< Seconds, slowed and stopped by the time scale.
  double realTime = 0;  ///< Seconds of steps taken, whatever the time scale.

  /// Whether a picture is due after `stepsUndrawn` steps that no picture has shown yet.
  [[nodiscard]] bool drawDue(int stepsUndrawn) const {
    return stepsUndrawn > 0 && (targetFrameRate <= 0 || stepsUndrawn * targetFrameRate >= stepsPerSecond);
  }

  void advance() {
    stepScale = timeScale;
    gameTime += static_cast<double>(stepScale) / stepsPerSecond;
    realTime += 1.0 / stepsPerSecond;
  }
};

/// The clock of the running game; a new `Runtime` resets it.
inline FrameClock frameClock;

/// Seconds of game time that this step covers.
inline float frameTime() { return frameClock.stepScale / FrameClock::stepsPerSecond; }
/// The same in frames, 60 × frame time: exactly 1 at normal speed.
inline float frameStep() { return frameClock.stepScale; }

}  // namespace platform
