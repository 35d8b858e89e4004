/*
 * Handles the game roughly in two ways: random touches, keys and typing in each scene, and saves
 * full of nonsense or damaged text. `somewhere` picks the spots, `doSomething` makes one random
 * action of them, and `findsAWayOut` then shows that a player could still leave. The save tests
 * put their text into the store first and go through `handleEveryScene`, whose restart makes the
 * game read it.
 */
#include "app/prepared_saves.h"
#include "core/save_text.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

using Phase = Touch::Phase;

constexpr std::array sceneNames{"Title", "EnhanceL", "Main", "Story", "Enhance", "Workshop"};
constexpr const char* saveKey = "qZ_systemdata100";

/// Mostly a button, since random points seldom meet one.
Vec2 somewhere() {
  const std::vector<Button*> buttons = GameDriver::buttonsWithinReach();
  // The check for no buttons also guards `randomOf` below, which needs something to choose from.
  if (buttons.empty() || randomInt(0, 4) == 0) return {randomFloat(-700, 700), randomFloat(-400, 400)};
  return GameDriver::centreOf(*randomOf(buttons));
}

// Phase, spot and finger are drawn separately, so a finger may move or lift that never came down,
// or come down twice.
void doSomething() {
  Input& input = runtime().input();
  const int finger = randomInt(0, 3);
  switch (randomInt(0, 12)) {
    case 0: GameDriver::touch(Phase::Began, somewhere(), finger); break;
    case 1: GameDriver::touch(Phase::Moved, somewhere(), finger); break;
    case 2:
      GameDriver::touch(randomOf(std::array{Phase::Ended, Phase::Cancelled}), somewhere(), finger);
      break;
    case 3: input.post(KeyChange{static_cast<Key>(randomInt(0, 3)), randomInt(0, 2) == 0}); break;
    case 4:
      // The last text is a byte that no valid UTF-8 contains.
      input.post(
          Typing{static_cast<Typing::Kind>(randomInt(0, 4)), randomOf(std::array{"あ", "<b>", "x", "\xff"})});
      break;
    case 5: input.post(Wheel{runtime().screen().layoutToScreen()(somewhere()), randomFloat(-9, 9)}); break;
    case 6: GameDriver::drag(somewhere(), somewhere()); break;
    case 7: {
      // Both fingers come down before either lifts, so two buttons may be held at once.
      const std::array points{somewhere(), somewhere()};
      for (const Phase phase : {Phase::Began, Phase::Ended})
        for (const int each : {0, 1}) GameDriver::touch(phase, points[each], each);
      break;
    }
    default: GameDriver::tap(somewhere());
  }
  // May be no frames at all, which lets several actions fall into the same frame.
  GameDriver::run(randomInt(0, 12));
}

/// Presses buttons as someone would who is looking for the way out.
bool findsAWayOut() {
  runtime().input().post(FocusLost{});
  // The object goes with its scene, which empties the handle. This notices a scene that is opened
  // afresh under the same name, where comparing names would not.
  const Handle<Object> inThisScene = &spawn<Object>();
  std::map<const Button*, int> tried;
  for (int tries = 0; tries < 400 && inThisScene; ++tries) {
    const std::vector<Button*> buttons = GameDriver::buttonsWithinReach();
    // A button not met before counts as 0 and so comes first: with counts 2, 0 and 1 the second is
    // pressed. With no buttons this is the end iterator, so it is followed only after a check.
    const auto leastTried = std::ranges::min_element(buttons, {}, [&](const Button* b) { return tried[b]; });
    const Vec2 spot = buttons.empty() ? somewhere() : GameDriver::centreOf(**leastTried);
    if (!buttons.empty()) ++tried[*leastTried];
    // Now and then again and again, which is how one gets to the end of a set of slides.
    for (int presses = randomInt(0, 4) == 0 ? 12 : 1; presses > 0 && inThisScene; --presses) {
      GameDriver::tap(spot);
      GameDriver::run(20);
    }
  }
  return !inThisScene;
}

class RandomInput : public testing::TestWithParam<const char*> {};

TEST_P(RandomInput, BreaksNothingAndLeavesAWayOut) {
  GameDriver game;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    storeStockedSave();
    // Rounds 0, 3, 6 and 9 begin with nothing stored, the others with the stocked save.
    if (round % 3 == 0) game.store->values.clear();
    game.open("Title");
    ps.C_storycount = round % 2 == 0 ? 140 : 110;
    runtime().resize(randomOf(std::array{Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2400, 1080}}));
    game.open(GetParam());
    // Stops early once the input has led out of the scene, which is a fair result too.
    for (int action = 0; action < 150 && runtime().isSceneLoaded(GetParam()); ++action) doSomething();
    // Drawing has to cope with whatever state the input left behind.
    runtime().buildDrawList();
    ASSERT_TRUE(findsAWayOut()) << "stuck in " << runtime().sceneName();
  }
}

// The scene's name becomes part of the test's name, so it may hold letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(In, RandomInput, testing::ValuesIn(sceneNames),
                         [](const auto& scene) { return scene.param; });

void handleEveryScene(GameDriver& game) {
  game.restart();
  for (const char* name : {"Title", "EnhanceL", "Main", "Enhance", "Main", "Workshop", "Story"}) {
    game.open(name);
    game.run(name == std::string_view("Main") ? 240 : 50);
    for (int action = 0; action < 12; ++action) doSomething();
    runtime().buildDrawList();
  }
}

class RandomSave : public testing::TestWithParam<int> {};

TEST_P(RandomSave, OpensInEveryScene) {
  GameDriver game({.seed = static_cast<std::uint64_t>(GetParam())});
  constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
  // Noise, extremes, small numbers, and all of one value.
  const std::array<std::function<int()>, 6> sources{[] { return randomInt(least, most); },
                                                    [] {
                                                      return randomOf(std::array{least, -1, 0, 1, most});
                                                    },
                                                    [] { return randomInt(-3, 200); },
                                                    [] { return most; },
                                                    [] { return least; },
                                                    [] { return -1; }};
  std::vector<int> words(1164);
  // Seeds 0 to 5 take each source once. Seeds 6 to 11 go back to the first three, as 7 does to
  // source 1, because the constant ones would only repeat themselves.
  std::ranges::generate(words, sources[GetParam() < 6 ? GetParam() : GetParam() % 3]);
  // The text is properly encoded and only its values are absurd, unlike in the damaged saves
  // below.
  game.store->values[saveKey] = encodeWords(words);
  handleEveryScene(game);
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomSave, testing::Range(0, 12), testing::PrintToStringParamName());

TEST(DamagedSave, IsKeptAsideWhateverIsPlayedAfterwards) {
  GameDriver game;
  storeStockedSave();
  const std::string whole = game.store->values[saveKey];
  const std::array damaged{whole.substr(0, 4000), "!" + whole.substr(1), std::string()};
  for (const std::string& text : damaged) {
    game.store->values[saveKey] = text;
    handleEveryScene(game);
    // One report for each damaged text, although seven scenes are opened on it. The exchange
    // empties the list for the next text.
    EXPECT_THAT(std::exchange(game.errors, {}), testing::ElementsAre(testing::HasSubstr("damaged")));
  }
  // Looked for only after the last text has been played, under any key: neither the game's own
  // saving nor a later damaged save may have replaced an earlier one.
  for (const std::string& text : damaged)
    EXPECT_THAT(game.store->values, testing::Contains(testing::Pair(testing::_, text)));
}

}  // namespace
}  // namespace pelka
