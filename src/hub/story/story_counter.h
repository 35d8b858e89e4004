#pragma once

/// Values of `ps.C_storycount`.
namespace pelka::StoryCounter {

/// Below this the player is new: the title shows its notice, and the first sortie leads to the tutorial.
inline constexpr int TutorialDone = 20;
/// The challenge camp has run its review hook.
inline constexpr int ReviewAsked = 30;

}  // namespace pelka::StoryCounter
