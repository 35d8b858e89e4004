/*
 * Turns one SDL event into at most one input event for the game; events of no interest give an
 * empty result. Fingers and the left mouse button share one path through `touch`, which applies
 * `windowToScreen`, so `windowSize` and that transform must be current before `translate` is
 * called. The last mouse position is kept between calls, because a wheel event takes its place
 * from it.
 */
#include "platform/desktop/sdl_events.h"

#include "platform/owned.h"

namespace platform {
namespace {

using Phase = Touch::Phase;

std::optional<InputEvent> keyEvent(const SDL_KeyboardEvent& event) {
  const bool down = event.state == SDL_PRESSED;
  switch (event.keysym.sym) {
    case SDLK_LEFT: return KeyChange{Key::Left, down};
    case SDLK_RIGHT: return KeyChange{Key::Right, down};
    case SDLK_DOWN: return KeyChange{Key::Down, down};
    case SDLK_BACKSPACE:
      // Repeats pass, so a held Backspace goes on deleting; Enter below drops them, so that one
      // press counts once.
      if (down) return Typing{Typing::Kind::Backspace};
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down && !event.repeat) return Typing{Typing::Kind::Enter};
      break;
    default: break;
  }
  return {};
}

}  // namespace

std::optional<InputEvent> EventTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN: return finger(event.tfinger, Phase::Began);
    case SDL_FINGERMOTION: return finger(event.tfinger, Phase::Moved);
    case SDL_FINGERUP: return finger(event.tfinger, Phase::Ended);
    case SDL_MOUSEMOTION: return mouse(event.motion.which, Phase::Moved, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return {};
      return mouse(event.button.which, event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended,
                   event.button.x, event.button.y);
    case SDL_MOUSEWHEEL: return Wheel{windowToScreen(mouse_), event.wheel.preciseY};
    case SDL_KEYDOWN:
    case SDL_KEYUP: return keyEvent(event.key);
    case SDL_TEXTINPUT: return Typing{Typing::Kind::Text, event.text.text};
    case SDL_TEXTEDITING: return Typing{Typing::Kind::Composition, event.edit.text};
    case SDL_TEXTEDITING_EXT: {
      // SDL leaves this string to the receiver to free, unlike the texts stored inside the events
      // above.
      const Owned<char, SDL_free> text{event.editExt.text};
      return Typing{Typing::Kind::Composition, text.get()};
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return {};
      // Once focus is gone, the releases of held fingers may never arrive.
      fingers_.clear();
      return FocusLost{};
    default: return {};
  }
}

std::optional<InputEvent> EventTranslator::mouse(Uint32 device, Phase phase, int x, int y) {
  if (device == SDL_TOUCH_MOUSEID) return {};
  mouse_ = {static_cast<float>(x), static_cast<float>(y)};
  // No real finger can share this key, because `finger` rejects that device.
  return touch({SDL_MOUSE_TOUCHID, 0}, phase, mouse_);
}

std::optional<InputEvent> EventTranslator::finger(const SDL_TouchFingerEvent& event, Phase phase) {
  // SDL made this touch from the mouse, which `mouse` already reports.
  if (event.touchId == SDL_MOUSE_TOUCHID) return {};
  // A touch pad moves the mouse; its fingers are not on the screen.
  if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) return {};
  // SDL gives fingers as fractions of the window: (0.5, 0.25) in 800 by 600 points is (400, 150).
  return touch({event.touchId, event.fingerId}, phase, Vec2{event.x, event.y} * windowSize);
}

std::optional<InputEvent> EventTranslator::touch(Source source, Phase phase, Vec2 windowPoint) {
  if (auto translated = fingers_.touch(source, phase, windowToScreen(windowPoint))) return *translated;
  return {};
}

}  // namespace platform
