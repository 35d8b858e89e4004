#pragma once

#include <functional>

namespace pelka {

/// Plays a battle with two fingers and no cheat: one aims at the nearest enemy, and the other leans the stick
/// to whichever side the bullets leave clear. False when `done` has not come true within so many frames.
[[nodiscard]] bool playBattleUntil(const std::function<bool()>& done, int mostFrames);

}  // namespace pelka
