// Opens any scene with a prepared save. It never touches the player's store or the network.

#include <iostream>

#include "app/prepared_saves.h"
#include "core/ps.h"
#include "core/startup.h"
#include "options.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/window.h"
#include "platform/log.h"

namespace pelka::preview {
namespace {

// Order matters here: startup first, then a camp for a scene that is not Title or a camp itself,
// then the overrides, then the scene.
void openScene(const Options& options) {
  if (options.stocked) storeStockedSave();
  // The way a player comes: the title loads the save, and a camp derives the tank.
  Initialize::RuntimeInitializeApplication();
  if (options.scene != "Title" && options.scene != "EnhanceL" && options.scene != "Enhance")
    runtime().loadScene(options.stocked ? "Enhance" : "EnhanceL");
  // These come after startup and the camp, so they replace whatever those steps left in `ps`; an
  // option not given keeps that value.
  ps.C_storycount = options.storyCounter.value_or(ps.C_storycount);
  ps.S_stageNumber = options.stage.value_or(ps.S_stageNumber);
  if (!runtime().isSceneLoaded(options.scene)) runtime().loadScene(options.scene);

  // The maximum is read only once the battle state is Boss. The division drops the fraction: 33
  // percent of 250 gives 82.
  if (options.bossHp)
    spawn<Object>().start(
        {.until = [] { return ps.S_attr == BattleState::Boss; },
         .action = [percent = *options.bossHp] { ps.bossHP = ps.bossHPmax * percent / 100; }});
}

// A frame count makes the run offscreen and without audio: it steps exactly that many times, then
// saves the picture. Zero frames saves it before any step.
bool show(const Options& options) {
  Window window({.title = gameTitle, .size = options.size, .offscreen = options.frames.has_value()});
  Services outside{.random = Random(options.seed)};
  if (!options.frames) outside.audio = openAudio(assetFolder());
  Runtime game(assetFolder(), outside);
  window.pollEvents(game);
  installGame(game, options.game);
  openScene(options);
  if (!options.frames) {
    window.run(game);
    return true;
  }
  for (int frame = 0; frame < *options.frames; ++frame) game.step();
  return window.savePng(game, options.png);
}

}  // namespace
}  // namespace pelka::preview

// Exit code 2 means `std::invalid_argument`, 1 another exception or a picture that was not saved.
// The narrower handler must come first, since `std::invalid_argument` is also a `std::exception`.
int main(int argc, char** argv) try {
  using namespace pelka::preview;
  return show(parseOptions(std::span(argv, argc).subspan(1))) ? 0 : 1;
} catch (const std::invalid_argument& error) {
  platform::logError(error.what());
  std::cerr << pelka::preview::usage << '\n';
  return 2;
} catch (const std::exception& error) {
  platform::logError(error.what());
  return 1;
}
