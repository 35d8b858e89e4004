#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"
#include "platform/runtime.h"

namespace pelka {

inline constexpr const char* gameTitle = "すすめ！ペルカ号";

struct GameOptions {
  std::string rankingUrl = "https://ranking.invalid";
  // For looking at what the game itself never shows.
  std::optional<int> bossId;  ///< Every battle has this boss, whatever its area.
  bool showsStory = false;    ///< The story scene shows the story of the story counter, and not the tutorial.
};

/// Starts the game afresh on a runtime: the state gets its first values and the scenes are made known.
void installGame(Runtime& game, const GameOptions& options = {});

}  // namespace pelka
