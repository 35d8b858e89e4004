#include "core/startup.h"

#include "platform/leak_detection.h"
#include "platform/runtime.h"

namespace pelka {

void Initialize::RuntimeInitializeApplication() {
  if (!runtime().isSceneLoaded("Title")) runtime().loadScene("Title");
}

void SetupNativeLeakDetection::setUp() { leak_detection::enable(); }

fpsSetter::fpsSetter() {
  frameClock.targetFrameRate = -1;
  frameClock.verticalSync = false;
}

void fpsSetter::step() {
  if (desiredFPS <= 0) return;
  const LocalTime start = services().clock();
  const auto waited = [start] { return std::chrono::duration<float>(services().clock() - start).count(); };
  // The absolute value ends the wait when the clock is set back.
  while (std::abs(waited()) < 1 / static_cast<float>(desiredFPS)) {
  }
}

}  // namespace pelka
