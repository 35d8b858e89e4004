// Times each phase of every boss at the highest tier: the step and the building of the draw list, which is
// the work that the browser's build does in WebAssembly. The benchmark page does the same in the browser
// (bench.html?frames=N), and tools/web/frames_ratio.sh compares the two. Prints a line for each phase of each
// boss: the boss's id, the phase, and the mean milliseconds of one frame of it; which phase is the heaviest
// is left to the comparison, so that both are held to the same frames.
//
// Every boss is fought once, with a quarter of the frames, before any is timed, so that what happens only
// once (code compiled anew by the browser's engine, the heap growing) weighs on no boss that comes first.

#include <fmt/core.h>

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

  const auto fight = [&](int bossId, int framesOfEachPhase) {
    const auto game = std::make_unique<Runtime>(assets);
    installGame(*game, {.bossId = bossId});
    Initialize::RuntimeInitializeApplication();
    return bench::timePhases(*game, bossId, framesOfEachPhase);
  };
  for (const BossTemplate& boss : bossList()) fight(boss.id, frames / 4);
  for (const BossTemplate& boss : bossList()) {
    const std::array<double, 3> phases = fight(boss.id, frames);
    for (int phase = 0; phase < 3; ++phase) fmt::print("{} {} {:.4f}\n", boss.id, phase, phases[phase]);
    std::fflush(stdout);
  }
  return 0;
}
