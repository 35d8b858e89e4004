#pragma once

#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

/// What an animation adds to an object's own placement. It changes the look only, never a contact area.
struct Pose {
  Vec2 offset;
  Vec2 scale{1, 1};
  float angle = 0;
  float opacity = 1;
};

enum class Ease { Linear, In, Out, InOut, Overshoot };

struct Keyframe {
  float time;  ///< Seconds from the start of the state.
  Pose pose;
  Ease ease = Ease::Out;  ///< How this pose is reached from the one before.
};

/// A state runs through its keyframes once and then holds the last.
struct AnimationState {
  std::string_view name;
  std::vector<Keyframe> keys;
  bool takesInput = true;  ///< False lets the pointer pass through a widget that is on its way out.
};

using Animation = std::vector<AnimationState>;

class Animator {
 public:
  enum class Time { Game, Real };

  /// Takes the states, which must outlive the animator, and plays the first.
  void use(const Animation& animation, Time time = Time::Game);
  void use(Animation&&, Time = Time::Game) = delete;
  explicit operator bool() const { return state_ != nullptr; }

  /// Starts the state from its beginning. An unknown name is logged and changes nothing.
  void play(std::string_view state);
  void setSpeed(float speed);

  [[nodiscard]] std::string_view state() const { return state_ ? state_->name : ""; }
  /// 0 at the start of the state and 1 at its last keyframe; it goes on growing after that.
  [[nodiscard]] float normalizedTime() const;
  [[nodiscard]] bool takesInput() const { return !state_ || state_->takesInput; }
  [[nodiscard]] Pose pose() const;

 private:
  [[nodiscard]] double now() const;
  [[nodiscard]] float elapsed() const;

  const AnimationState* state_ = nullptr;
  const Animation* animation_ = nullptr;
  double startedAt_ = 0;
  float speed_ = 1;
  Time time_ = Time::Game;
};

}  // namespace platform
