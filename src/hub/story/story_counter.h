#pragma once

#include <optional>

/// Values of `ps.C_storycount`.
namespace pelka::StoryCounter {

/// Below this the player is new: the title shows its notice, and the first sortie leads to the tutorial.
inline constexpr int TutorialDone = 20;
/// The challenge camp has run its review hook.
inline constexpr int ReviewAsked = 30;

/// The story that is due at a value of the counter, if any.
constexpr std::optional<int> storyAt(int counter) {
  if (counter < TutorialDone) return 0;
  switch (counter) {
    case 40: return 1;
    case 90: return 2;
    case 100: return 3;
    case 110:
    case 120: return 4;
    case 130: return 5;
    case 150: return 6;
    default: return {};
  }
}

}  // namespace pelka::StoryCounter
