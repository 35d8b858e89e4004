/*
 * Sets up a game that reports only errors, passes fight control on to one HeldFight, and helps to
 * time drawing and sum up samples.
 */
#include "bench/running_game.h"

#include <iostream>

#include "core/startup.h"
#include "platform/desktop/renderer.h"

namespace pelka::bench {

RunningGame::RunningGame(const GameOptions& options)
    : errorsOnly([](Severity severity, std::string_view text) {
        if (severity == Severity::Error) std::cerr << text << '\n';
      }),
      game(assetFolder()) {
  installGame(game, options);
  Initialize::RuntimeInitializeApplication();
}

void RunningGame::startBattle(int stage, bool fullyUpgraded) {
  bench::startBattle(game, stage, fullyUpgraded);
}

void RunningGame::reachPhase(int phase) { fight_.reachPhase(game, phase); }

void RunningGame::holdFight() { fight_.hold(); }

void finishDrawing(Window& window) {
  const SDL_Rect corner{0, 0, 1, 1};
  std::uint32_t pixel = 0;
  // Reading a pixel back forces SDL to carry out the drawing queued so far.
  SDL_RenderReadPixels(&window.renderer().target(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

double percentile(std::vector<double> samples, int percent) {
  std::ranges::sort(samples);
  // Of 1,000 sorted samples, 99 picks index 989 and 100 the largest; samples must not be empty.
  return samples[(samples.size() - 1) * percent / 100];
}

}  // namespace pelka::bench
