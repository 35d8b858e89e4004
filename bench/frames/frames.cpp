// Times the heaviest phase of every boss at the highest tier: the step and the building of the draw list,
// which is the work that the browser's build does in WebAssembly. Built both natively and for WebAssembly, it
// gives the figures that tools/web/frames_ratio.sh compares. Prints a line for each boss: its id, the
// heaviest phase, and the mean milliseconds of one frame of it.

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/boss_list.h"
#include "app/game.h"
#include "bench/fight.h"
#include "core/startup.h"
#include "platform/log.h"

int main(int argc, char** argv) {
  using namespace pelka;
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: pelka-frames ASSET_FOLDER [FRAMES_OF_EACH_PHASE]\n";
    return 2;
  }
  const std::string assets = argv[1];
  const int frames = argc == 3 ? std::atoi(argv[2]) : 600;
  const platform::LogRedirect errorsOnly([](platform::Severity severity, std::string_view text) {
    if (severity == platform::Severity::Error) std::cerr << text << '\n';
  });

  for (const BossTemplate& boss : bossList()) {
    const auto game = std::make_unique<Runtime>(assets);
    installGame(*game, {.bossId = boss.id});
    Initialize::RuntimeInitializeApplication();
    bench::startBattle(*game, bench::hardestStageOf(boss.id), true);
    bench::HeldFight fight;
    double heaviest = 0;
    int heaviestPhase = 0;
    for (int phase = 0; phase < 3; ++phase) {
      fight.reachPhase(*game, phase);
      std::chrono::steady_clock::duration spent{};
      for (int frame = 0; frame < frames; ++frame) {
        fight.hold();
        const auto start = std::chrono::steady_clock::now();
        game->step();
        const platform::DrawList* volatile built = &game->buildDrawList();
        static_cast<void>(built);
        spent += std::chrono::steady_clock::now() - start;
      }
      const double milliseconds = std::chrono::duration<double, std::milli>(spent).count() / frames;
      if (milliseconds > heaviest) {
        heaviest = milliseconds;
        heaviestPhase = phase;
      }
    }
    fmt::print("{} {} {:.4f}\n", boss.id, heaviestPhase, heaviest);
    std::fflush(stdout);
  }
  return 0;
}
