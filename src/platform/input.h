#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

  int finger = 0;
  Phase phase = Phase::Began;
  Vec2 position;  ///< On the screen.

  [[nodiscard]] bool isOver() const { return phase == Phase::Ended || phase == Phase::Cancelled; }
};

enum class Key { Left, Right, Down };

struct KeyChange {
  Key key;
  bool held;
};

struct Wheel {
  Vec2 position;
  float notches;  ///< Positive away from the user.
};

struct Typing {
  enum class Kind { Text, Composition, Backspace, Enter };

  Kind kind = Kind::Text;
  std::string text;
};

/// Cancels every touch and lets go of every key.
struct FocusLost {};

using InputEvent = std::variant<Touch, KeyChange, Wheel, Typing, FocusLost>;

/// Gives each finger that the system names by a `Source` the smallest id that no other finger on the screen
/// holds, so that ids stay small and are reused.
template <class Source>
class FingerIds {
 public:
  /// Empty for a finger whose beginning was not seen.
  std::optional<Touch> touch(const Source& source, Touch::Phase phase, Vec2 position) {
    if (phase == Touch::Phase::Began) {
      int free = 0;
      while (std::ranges::any_of(fingers_, [free](const auto& entry) { return entry.second == free; }))
        ++free;
      fingers_.try_emplace(source, free);
    }
    const auto known = fingers_.find(source);
    if (known == fingers_.end()) return {};
    const Touch touch{known->second, phase, position};
    if (touch.isOver()) fingers_.erase(known);
    return touch;
  }

  void clear() { fingers_.clear(); }

 private:
  std::map<Source, int> fingers_;
};

/// Turns events into what one step sees. A touch or key changes at most once a step, so even the quickest tap
/// is seen to begin and then to end.
class Input {
 public:
  void post(std::convertible_to<InputEvent> auto event) { queue_.emplace_back(std::move(event)); }
  void advance();
  /// Moves the touches and wheel turns that no step has seen yet by `move`, a map of screen positions.
  void moveWaiting(const std::function<Vec2(Vec2)>& move);

  [[nodiscard]] std::span<const Touch> touches() const { return touches_; }
  [[nodiscard]] bool isHeld(Key key) const { return keys_[static_cast<std::size_t>(key)].held; }
  [[nodiscard]] std::span<const Wheel> wheel() const { return wheel_; }
  [[nodiscard]] std::span<const Typing> typing() const { return typing_; }

 private:
  struct KeyState {
    bool held = false, changed = false;
  };

  // Each returns false when the event has to wait for the next step.
  bool apply(const Touch& event);
  bool apply(const KeyChange& event);
  bool apply(const Wheel& event);
  bool apply(const Typing& event);
  bool apply(const FocusLost& event);

  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  std::array<KeyState, 3> keys_;
  std::vector<Wheel> wheel_;
  std::vector<Typing> typing_;
};

}  // namespace platform
