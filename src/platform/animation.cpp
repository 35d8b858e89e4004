/*
 * Plays keyframe animations by computing the pose from the clock whenever it is asked for, with no
 * update per frame. use and play record a state and its start time; elapsed turns that into scaled
 * seconds, from which pose finds and blends the two neighbouring keyframes.
 */
#include "platform/animation.h"

#include <fmt/core.h>

#include "platform/frame_clock.h"
#include "platform/log.h"

namespace platform {
namespace {

float eased(Ease ease, float t) {
  const float left = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - left * left * left;
    case Ease::InOut: return t * t * (3 - 2 * t);
    // Runs past the target and comes back: t = 0.5 already gives 1.0875.
    case Ease::Overshoot: return 1 - left * left * (2.7f * left - 1.7f);
  }
  return t;
}

// Only the opacity is clamped, because an overshooting `t` may carry the other values beyond their
// target.
Pose between(const Pose& from, const Pose& to, float t) {
  return {.offset = from.offset + (to.offset - from.offset) * t,
          .scale = from.scale + (to.scale - from.scale) * t,
          .angle = from.angle + (to.angle - from.angle) * t,
          .opacity = clamp01(from.opacity + (to.opacity - from.opacity) * t)};
}

}  // namespace

void Animator::use(const Animation& animation, Time time) {
  animation_ = &animation;
  time_ = time;
  // Needs at least one state, and each state at least one keyframe.
  state_ = &animation.front();
  startedAt_ = now();
}

void Animator::play(std::string_view state) {
  if (animation_) {
    const auto found = std::ranges::find(*animation_, state, &AnimationState::name);
    if (found != animation_->end()) {
      state_ = &*found;
      startedAt_ = now();
      return;
    }
  }
  logError(fmt::format("no animation state \"{}\"", state));
}

void Animator::setSpeed(float speed) {
  if (speed <= 0) return;
  // Moves the start so that the pose does not jump: 2 s elapsed at speed 1 become a start 1 s ago
  // at speed 2. It must use the old speed, so speed_ is set afterwards.
  startedAt_ = now() - elapsed() / speed;
  speed_ = speed;
}

float Animator::normalizedTime() const {
  const float duration = state_ ? state_->keys.back().time : 0;
  return duration > 0 ? elapsed() / duration : 1;
}

Pose Animator::pose() const {
  if (!state_) return {};
  const float time = elapsed();
  const auto& keys = state_->keys;
  // Finds the first keyframe strictly later than `time`, so the division below never has a zero
  // span, even if two keyframes share a time.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  if (next == keys.begin()) return next->pose;
  const Keyframe& last = *std::prev(next);
  if (next == keys.end()) return last.pose;
  return between(last.pose, next->pose, eased(next->ease, (time - last.time) / (next->time - last.time)));
}

double Animator::now() const { return time_ == Time::Game ? frameClock.gameTime : frameClock.realTime; }

float Animator::elapsed() const { return static_cast<float>(now() - startedAt_) * speed_; }

}  // namespace platform
