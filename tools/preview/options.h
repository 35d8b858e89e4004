/*
 * Declares the settings that parsing fills in and the preview run reads, with defaults that stand
 * when only a scene is named, and the usage text printed after a bad argument.
 */
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/game.h"

namespace pelka::preview {

inline constexpr std::string_view usage =
    "usage: pelka-preview SCENE [--save fresh|stocked] [--story 0..6] [--counter N] [--stage N] [--boss ID]\n"
    "                           [--boss-hp PERCENT] [--seed N] [--size WxH] [--frames N --png FILE]\n"
    "SCENE is Title, EnhanceL, Main, Story, Enhance, Workshop or WorkShop.\n"
    "Story shows the tutorial, or with --story that story. --counter sets the story counter alone.";

struct Options {
  std::string scene;
  GameOptions game;
  bool stocked = false;
  // Empty means not asked for, which differs from 0: a `bossHp` of 0 still sets the health.
  std::optional<int> storyCounter, stage, bossHp, frames;
  int seed = 1;
  Vec2 size = Screen::layoutSize;
  std::string png;
};

/// Throws `std::invalid_argument`, which says what is wrong.
Options parseOptions(std::span<char* const> arguments);

}  // namespace pelka::preview
