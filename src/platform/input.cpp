/*
 * Turns queued events into the state that one step sees. `advance` first ages what the last step
 * saw, then applies events from the front of the queue. The first one that returns false stays
 * there with all behind it, so order holds across steps.
 */
#include "platform/input.h"

namespace platform {

using Phase = Touch::Phase;

void Input::advance() {
  std::erase_if(touches_, [](const Touch& touch) { return touch.isOver(); });
  for (Touch& touch : touches_) touch.phase = Phase::Stationary;
  for (KeyState& key : keys_) key.changed = false;
  wheel_.clear();
  typing_.clear();
  while (!queue_.empty() && std::visit([this](const auto& event) { return apply(event); }, queue_.front()))
    queue_.pop_front();
}

void Input::moveWaiting(const std::function<Vec2(Vec2)>& move) {
  for (InputEvent& event : queue_) {
    if (auto* touch = std::get_if<Touch>(&event)) touch->position = move(touch->position);
    if (auto* wheel = std::get_if<Wheel>(&event)) wheel->position = move(wheel->position);
  }
}

bool Input::apply(const Touch& event) {
  const auto known = std::ranges::find(touches_, event.finger, &Touch::finger);
  // Moves and ends of an unknown finger are dropped, such as those that follow a lost focus.
  if (known == touches_.end()) {
    if (event.phase == Phase::Began) touches_.push_back(event);
    return true;
  }
  // Began here dates from this step. If Began and Ended are queued together, this step shows the
  // first and the next step the second.
  if (known->phase == Phase::Began || known->isOver()) return false;
  if (event.phase == Phase::Began) {
    // Its end was never reported.
    known->phase = Phase::Cancelled;
    // The event stays queued; the next `advance` erases the cancelled touch, and the same event
    // then starts a new one.
    return false;
  }
  // Several moves merge into the last within a step, but an end waits so that the move is seen.
  if (known->phase == Phase::Moved && event.isOver()) return false;
  *known = event;
  return true;
}

bool Input::apply(const KeyChange& event) {
  KeyState& key = keys_[static_cast<std::size_t>(event.key)];
  if (key.changed) return false;
  key = {.held = event.held, .changed = key.held != event.held};
  return true;
}

bool Input::apply(const Wheel& event) {
  wheel_.push_back(event);
  return true;
}

bool Input::apply(const Typing& event) {
  typing_.push_back(event);
  return true;
}

bool Input::apply(const FocusLost& /*event*/) {
  for (Touch& touch : touches_)
    if (!touch.isOver()) touch.phase = Phase::Cancelled;
  keys_ = {};
  return true;
}

}  // namespace platform
