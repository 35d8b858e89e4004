#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input.h"

namespace platform {

/// Translates SDL's events. Fingers and the mouse all become touches, with small ids that are reused.
class EventTranslator {
 public:
  Vec2 windowSize{1, 1};     ///< In the window's own points.
  Transform windowToScreen;  ///< From those points.

  std::optional<InputEvent> translate(const SDL_Event& event);

 private:
  using Source = std::pair<SDL_TouchID, SDL_FingerID>;

  std::optional<InputEvent> touch(Source source, Touch::Phase phase, Vec2 windowPoint);
  std::optional<InputEvent> mouse(Uint32 device, Touch::Phase phase, int x, int y);
  std::optional<InputEvent> finger(const SDL_TouchFingerEvent& event, Touch::Phase phase);

  FingerIds<Source> fingers_;
  Vec2 mouse_;
};

}  // namespace platform
