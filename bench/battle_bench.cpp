// What a frame of battle costs. Each benchmark runs once and reports its figures as counters.

#include <benchmark/benchmark.h>

#include "app/boss_list.h"
#include "battle/player_shots.h"
#include "bench/running_game.h"
#include "platform/desktop/renderer.h"
#include "platform/desktop/window.h"

namespace pelka::bench {
namespace {

double timeFrame(Runtime& game) {
  return millisecondsOf([&] {
    game.step();
    benchmark::DoNotOptimize(&game.buildDrawList());
  });
}

/// A bullet or a shot that keeps count of its kind.
template <class Kind>
struct Counted : Kind {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

/// Keeps so many real bullets and shots in flight all over the view, replacing those that are lost.
class Swarm : public Shooter {
 public:
  Swarm(int bullets, int shots) : bullets_(bullets), shots_(shots) {}

 protected:
  void step() override {
    const Rect view = scene().camera.view(runtime().screen());
    const auto anywhere = [&] { return randomOffset(view.max.x, view.max.y); };
    while (Counted<basis>::alive < bullets_)
      CreateShot(randomOf(kinds), {.from = anywhere(), .speed = 2, .angle = randomFloat(0, 360)});
    while (Counted<pshot0>::alive < shots_) {
      auto& shot = spawnAt<Counted<pshot0>>(anywhere());
      shot.Angle = randomFloat(0, 360);
      shot.setScale(2);
      shot.setparam(14, shot.Angle + 90);
    }
  }

 private:
  static constexpr std::array kinds{small({make<Counted<basis>>, "bullets/orb_red"}),
                                    small({make<Counted<basis>>, "bullets/petal_blue"})};
  int bullets_, shots_;
};

/// The frames of 3,000 bullets and 200 shots, or of so many times more on a field so many times as large.
std::vector<double> swarmFrames(int times) {
  RunningGame running;
  running.startBattle(1, false);
  ps.D_moveSpeed = 0;
  ps.P_invincible = 1e6f;
  // In so dense a swarm nearly every shot is spent in every frame, and their sparkles would outnumber the
  // bullets.
  ps.C_config[Config::VisualEffects] = false;
  scene().camera.orthographicSize *= std::sqrt(static_cast<float>(times));
  spawn<Swarm>(3000 * times, 200 * times);
  for (int frame = 0; frame < 300; ++frame) timeFrame(running.game);
  std::vector<double> frames(1000);
  for (double& frame : frames) frame = timeFrame(running.game);
  return frames;
}

void bulletsAndShots(benchmark::State& state) {
  for ([[maybe_unused]] auto once : state) {
    const std::vector<double> plain = swarmFrames(1), tenfold = swarmFrames(10);
    state.counters["median_ms"] = percentile(plain, 50);
    state.counters["p99_ms"] = percentile(plain, 99);
    state.counters["tenfold_cost"] = percentile(tenfold, 50) / percentile(plain, 50);
  }
}
BENCHMARK(bulletsAndShots)->Iterations(1)->Unit(benchmark::kSecond);

/// The heaviest phase of a boss at the highest tier, against a fully upgraded tank. The pictures and glyphs
/// that had to be fetched in mid-fight are counted, from the boss stage's first frame on.
void bossFight(benchmark::State& state) {
  const int id = static_cast<int>(state.range(0));
  Window window({.offscreen = true});
  for ([[maybe_unused]] auto once : state) {
    RunningGame running({.bossId = id});
    running.startBattle(hardestStageOf(id), true);
    window.draw(running.game);
    const int pagesAtStart = window.renderer().pagesLoaded();
    double p99 = 0, worst = 0;
    std::size_t objects = 0, glyphs = 0;
    for (int phase = 0; phase < 3; ++phase) {
      running.reachPhase(phase);
      std::vector<double> frames(1800);
      for (double& frame : frames) {
        running.holdFight();
        frame = timeFrame(running.game);
        objects = std::max(objects, scene().objectCount());
        glyphs += running.game.fonts().takeChanges().size();
        window.renderer().prepare(running.game.buildDrawList(), running.game);
      }
      p99 = std::max(p99, percentile(frames, 99));
      worst = std::max(worst, percentile(frames, 100));
    }
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["late_pages"] = window.renderer().pagesLoaded() - pagesAtStart;
    state.counters["late_glyphs"] = static_cast<double>(glyphs);
  }
}
BENCHMARK(bossFight)->Iterations(1)->Unit(benchmark::kSecond)->Apply([](benchmark::internal::Benchmark* all) {
  for (const BossTemplate& boss : bossList()) all->Arg(boss.id);
});

/// All of drawing a busy frame, against handing SDL the same quads ready-made.
void drawing(benchmark::State& state) {
  Window window({.offscreen = true});
  RunningGame running;
  running.startBattle(7005, true);
  running.reachPhase(1);
  for (int frame = 0; frame < 600; ++frame) {
    running.holdFight();
    running.game.step();
  }
  window.draw(running.game);

  struct Call {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Call> calls;
  running.game.buildDrawList().forEachBatch([&](const Mesh::Batch& batch, const Quad* quads) {
    Call& call = calls.emplace_back(Call{window.renderer().texture(batch.page)});
    for (const Quad& quad : std::span(quads, batch.count)) {
      for (const int corner : {0, 1, 2, 0, 2, 3})
        call.indices.push_back(static_cast<int>(call.vertices.size()) + corner);
      for (const Vertex& vertex : quad) call.vertices.push_back(std::bit_cast<SDL_Vertex>(vertex));
    }
  });

  SDL_Renderer* target = &window.renderer().target();
  std::vector<double> ours, bare;
  for ([[maybe_unused]] auto round : state) {
    ours.push_back(millisecondsOf([&] {
      window.draw(running.game);
      finishDrawing(window);
    }));
    bare.push_back(millisecondsOf([&] {
      SDL_RenderClear(target);
      for (const Call& call : calls)
        SDL_RenderGeometry(target, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                           call.indices.data(), static_cast<int>(call.indices.size()));
      finishDrawing(window);
    }));
  }
  state.counters["median_ms"] = percentile(ours, 50);
  state.counters["times_bare"] = percentile(ours, 50) / percentile(bare, 50);
}
BENCHMARK(drawing)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelka::bench
