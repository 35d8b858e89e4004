// The browser benchmark's program: the real game on the real page, put straight into a held boss fight or
// into battles on LOOP, for bench.html to time and weigh; or boss fights timed unseen, as pelka-frames times
// them natively. Its store lives only in memory, so that a run leaves the player's save alone.

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "app/boss_list.h"
#include "app/game.h"
#include "bench/fight.h"
#include "core/ps.h"
#include "core/startup.h"
#include "platform/web/browser_audio.h"
#include "platform/web/host.h"
#include "platform/web/page.h"

namespace {

using namespace pelka;

Runtime* game = nullptr;
std::optional<bench::HeldFight> fight;
int stepsTaken = 0;

void beforeStep() {
  ++stepsTaken;
  if (fight)
    fight->hold();
  else
    bench::hurryLoopBattle();
}

std::array<double, 3> timedPhases{};

std::unique_ptr<Runtime> newGame(const GameOptions& options) {
  auto made = std::make_unique<Runtime>(platform::webAssetFolder,
                                        Services{.audio = platform::openBrowserAudio(), .random = Random{1}});
  installGame(*made, options);
  Initialize::RuntimeInitializeApplication();
  return made;
}

std::unique_ptr<Runtime> openGame(const GameOptions& options) {
  auto opened = newGame(options);
  game = opened.get();
  return opened;
}

}  // namespace

namespace platform::host {

// The page is given a game only once bench.html has said which.
void start() {}

}  // namespace platform::host

/// The heaviest phase of a boss at the highest tier, held there for as long as the page runs.
PELKA_EXPORT(pelka_bench_fight) void benchFight(std::int32_t bossId, std::int32_t phase) {
  if (game) return;
  auto opened = openGame({.bossId = bossId});
  bench::startBattle(*opened, bench::hardestStageOf(bossId), true);
  fight.emplace().reachPhase(*opened, phase);
  platform::showOnPage(std::move(opened), beforeStep);
}

/// Battles on LOOP, one after another, hurried along.
PELKA_EXPORT(pelka_bench_loop) void benchLoop() {
  if (game) return;
  auto opened = openGame({});
  bench::startLoopBattles(*opened);
  platform::showOnPage(std::move(opened), beforeStep);
}

/// Steps the game beyond the page's own pace for about `milliseconds`, without drawing; gives the steps
/// taken.
PELKA_EXPORT(pelka_bench_hurry) std::int32_t benchHurry(double milliseconds) {
  if (!game) return 0;
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
  int steps = 0;
  for (; std::chrono::steady_clock::now() < until; ++steps) {
    beforeStep();
    game->step();
  }
  return steps;
}

/// The id of the boss at `index` in the list, or -1 past its end.
PELKA_EXPORT(pelka_bench_boss) std::int32_t benchBoss(std::int32_t index) {
  const auto bosses = bossList();
  return index >= 0 && index < std::ssize(bosses) ? bosses[index].id : -1;
}

/// Times each phase of a boss at the highest tier, `frames` frames of each, in a game of its own that is
/// never shown; `pelka_bench_timed` gives the figures.
PELKA_EXPORT(pelka_bench_time_phases) void benchTimePhases(std::int32_t bossId, std::int32_t frames) {
  if (game) return;
  timedPhases = bench::timePhases(*newGame({.bossId = bossId}), bossId, frames);
}

/// The mean milliseconds of a frame of `phase` in the fight timed last.
PELKA_EXPORT(pelka_bench_timed) double benchTimed(std::int32_t phase) {
  return phase >= 0 && phase < std::ssize(timedPhases) ? timedPhases[phase] : 0;
}

/// The steps taken so far, by the page's pace and by hurrying.
PELKA_EXPORT(pelka_bench_steps) std::int32_t benchSteps() { return stepsTaken; }

/// The battles on LOOP finished so far.
PELKA_EXPORT(pelka_bench_battles) std::int32_t benchBattles() { return pelka::ps.S_loopCount; }
