// How long the player waits, and how much memory the game takes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>

#include "app/prepared_saves.h"
#include "bench/running_game.h"
#include "core/ps.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/window.h"

namespace pelka::bench {
namespace {

void showFrame(Window& window, Runtime& game) {
  game.step();
  window.draw(game);
  finishDrawing(window);
}

std::shared_ptr<Audio> silentMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return openAudio(assetFolder());
}

/// A line of /proc/self/status, in megabytes.
double megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;)
    if (double kilobytes = 0; word == field && status >> kilobytes) return kilobytes * 1024 / 1e6;
  return 0;
}

/// From nothing to the title's first frame. It is the first benchmark, so that it starts cold.
void startUp(benchmark::State& state) {
  for ([[maybe_unused]] auto once : state) {
    std::optional<Window> window;
    std::optional<RunningGame> running;
    state.counters["first_frame_ms"] = millisecondsOf([&] {
      window.emplace(Window::Options{.offscreen = true});
      const auto audio = silentMixer();
      running.emplace();
      showFrame(*window, running->game);
    });
  }
}
BENCHMARK(startUp)->Iterations(1)->Unit(benchmark::kSecond);

/// Goes through every scene and then 50 battles on LOOP, with software drawing and real sound.
void scenesAndMemory(benchmark::State& state) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << 5;  // Forgets the peak so far.
  Window window({.offscreen = true});
  RunningGame running;
  Runtime& game = running.game;
  services().audio = silentMixer();
  for ([[maybe_unused]] auto once : state) {
    storeStockedSave();
    showFrame(window, game);
    for (const char* name : {"EnhanceL", "Story", "Main", "Enhance", "Workshop"}) {
      state.counters[std::string(name) + "_ms"] = millisecondsOf([&] {
        game.loadScene(name);
        showFrame(window, game);
      });
    }

    startLoopBattles(game);
    for (int frame = 0; ps.S_loopCount <= 50; ++frame) {
      const int battle = ps.S_loopCount;
      hurryLoopBattle();
      if (frame % 200 == 0)
        showFrame(window, game);
      else
        game.step();
      if (battle == ps.S_loopCount) continue;
      showFrame(window, game);
      if (battle == 5 || battle == 50)
        state.counters["MB_after_" + std::to_string(battle)] = megabytes("VmRSS:");
    }
    state.counters["peak_MB"] = megabytes("VmHWM:");
  }
}
BENCHMARK(scenesAndMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelka::bench
