#pragma once

#include "core/prelude.h"
#include "platform/geometry.h"

namespace pelka {

/// Where a bullet is that curls outward from its launch point: it keeps a steady pace away from it, while its
/// direction turns steadily in the `sense` +1 or -1.
inline Vec2 curlOffset(float launchAngle, float speed, float age, float sense) {
  const float progress = speed / 0.4f * age;
  return polar(launchAngle + sense * 0.25f * progress, 0.012f * progress);
}

}  // namespace pelka
