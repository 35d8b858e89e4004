#pragma once

#include "core/prelude.h"
#include "platform/object.h"

namespace pelka {

namespace Initialize {
/// Called once when the program starts: the title is always the first scene.
void RuntimeInitializeApplication();
}  // namespace Initialize

// Two aids for a developer to put into a scene for a while. No scene holds them as it is shipped.

/// Reports the objects and textures that are still alive when the program ends.
class SetupNativeLeakDetection : public Object {
 protected:
  void setUp() override;
};

/// Holds every step back, as a slow device would.
class fpsSetter : public Object {
 public:
  fpsSetter();

  int desiredFPS = 30;

 protected:
  void step() override;
};

}  // namespace pelka
