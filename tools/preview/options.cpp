/*
 * Turns the command line into a checked `Options`, or throws `std::invalid_argument` with a
 * message for the user. The first argument must be a known scene, and the rest are read as name
 * and value pairs, applied from left to right. Numbers go through one range check, and rules that
 * span several options are tested after the last pair.
 */
#include "options.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>

#include "core/ps.h"
#include "core/tables/enemy.h"
#include "hub/story/script.h"
#include "hub/story/story_counter.h"

namespace pelka::preview {
namespace {

constexpr std::array<std::string_view, 7> scenes{"Title",   "EnhanceL", "Main",    "Story",
                                                 "Enhance", "Workshop", "WorkShop"};
constexpr int unlimited = std::numeric_limits<int>::max();

// Both bounds are allowed. The whole text must be used up, so "12x" fails because parsing stops at
// the x, and an empty text fails too.
int number(std::string_view option, std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
    throw std::invalid_argument(
        fmt::format("{} takes a number from {} to {}, not \"{}\"", option, least, most, text));
  return value;
}

// Counts up from 0 to the first counter that belongs to the story. Nothing bounds the loop, so the
// story must be one that `storyAt` reaches; the caller limits the range first.
int counterOfStory(int story) {
  int counter = 0;
  while (StoryCounter::storyAt(counter) != story) ++counter;
  return counter;
}

// A repeated option overwrites the earlier one. `--story` and `--counter` share `storyCounter`, so
// the later wins, but `showsStory` stays on.
void set(Options& options, std::string_view option, std::string_view value) {
  if (option == "--save") {
    if (value != "fresh" && value != "stocked") throw std::invalid_argument("--save takes fresh or stocked");
    options.stocked = value == "stocked";
  } else if (option == "--story") {
    options.storyCounter = counterOfStory(number(option, value, 0, script::writtenChapters));
    options.game.showsStory = true;
  } else if (option == "--counter") {
    options.storyCounter = number(option, value, 0, 999);
  } else if (option == "--stage") {
    options.stage = number(option, value, 1, highestStageNumber);
  } else if (option == "--boss") {
    options.game.bossId = number(option, value, 0, 100);
    if (std::ranges::count(enemy::newEnemyStageId, *options.game.bossId) == 0)
      throw std::invalid_argument(fmt::format("there is no boss with the id {}", value));
  } else if (option == "--boss-hp") {
    options.bossHp = number(option, value, 0, 100);
  } else if (option == "--seed") {
    options.seed = number(option, value, 0, unlimited);
  } else if (option == "--size") {
    // Splits at the first x: "1280x720" gives 1280 and 720. A second x stays in the height, which
    // `number` then refuses.
    const std::size_t x = value.find('x');
    if (x == value.npos) throw std::invalid_argument("--size takes WxH, such as 1280x720");
    options.size =
        toVec2(number(option, value.substr(0, x), 320, 8192), number(option, value.substr(x + 1), 180, 8192));
  } else if (option == "--frames") {
    options.frames = number(option, value, 0, unlimited);
  } else if (option == "--png") {
    options.png = value;
  } else {
    throw std::invalid_argument(fmt::format("unknown option {}", option));
  }
}

}  // namespace

Options parseOptions(std::span<char* const> arguments) {
  if (arguments.empty()) throw std::invalid_argument("name a scene");
  Options options{.scene = arguments.front()};
  if (std::ranges::count(scenes, options.scene) == 0)
    throw std::invalid_argument(fmt::format("there is no scene \"{}\"", options.scene));
  for (std::size_t i = 1; i < arguments.size(); i += 2) {
    if (i + 1 == arguments.size()) throw std::invalid_argument(fmt::format("{} needs a value", arguments[i]));
    set(options, arguments[i], arguments[i + 1]);
  }
  // The two sides are equal when just one option was given. An empty file name counts as none.
  if (options.frames.has_value() == options.png.empty())
    throw std::invalid_argument("--frames and --png go together");
  return options;
}

}  // namespace pelka::preview
