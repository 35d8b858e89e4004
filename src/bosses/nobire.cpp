// ノビレ, the furnace lion: falling fireballs, a whirl of flames, and hide-and-seek behind its suns.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// A bullet whose size shows how much of its durability is left.
class Dwindling : public basis {
 protected:
  void setUp() override {
    basis::setUp();
    maxhp = hp;
  }

  /// Swells by `growth` a frame, and shrinks at once, to `least` plus the unworn part of `span`.
  void followDurability(float span, float least, float growth) {
    const float nowscale = span * static_cast<float>(hp) / static_cast<float>(maxhp) + least;
    setScale(ScaleX < nowscale ? ScaleX + growth : nowscale);
  }

 private:
  int maxhp = 1;  // The durability at set-up.
};

/// A fireball.
class nobire0 : public Dwindling {
  void fly() override {
    followDurability(1.3f, 0.5f, 0.15f);
    outofrange(4);
  }
};

/// A sun. It outlasts bullet clears, and is harmless for its first second.
class nobire1 : public Dwindling {
  void setUp() override {
    Dwindling::setUp();
    maxscale = ScaleX;
    tag = Tag::Harmless;
    color = Color::hex(0x8f7090);  // Dull and not see-through, which would give the boss away.
  }

  void step() override {
    if (ps.timestop) return;
    count += frameStep();
    if (count > 60) {
      tag = Tag::Heavy;
      color = {};
    }
    followDurability(maxscale, 0.3f, 0.2f);
    outofrange(15);
  }

  float maxscale = 1;  // The scale at set-up.
};

constexpr BulletTemplate spark = small({.sprite = "bullets/shard_yellow", .scale = 0.4f, .across = 0.26f});
constexpr BulletTemplate flame = small({.sprite = "bullets/petal_red", .scale = 0.4f, .across = 0.26f});
constexpr BulletTemplate ray = small({.sprite = "bullets/petal_yellow", .scale = 0.3f, .across = 0.24f});
constexpr BulletTemplate fireball{.make = make<nobire0>,
                                  .sprite = "bosses/nobire/fireball",
                                  .size = {0.6f, 0.6f},
                                  .contact = Circle{0.16f},
                                  .order = Layer::Objects};
constexpr BulletTemplate sun{.make = make<nobire1>,
                             .sprite = "bosses/nobire/sun",
                             .size = {0.92f, 0.92f},
                             .contact = Circle{0.38f},
                             .order = Layer::Objects,
                             .flashes = false};

constexpr auto rayPoints =
    std::to_array<Vec2>({{0, 3.2f}, {6.2f, 2.5f}, {-6.2f, 2.5f}, {3.1f, 3}, {-3.1f, 3}});

float randomSign() { return Util::GetPar(50) ? 1 : -1; }

class nobire : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    RingSize,
    VolleyInterval,
    BurstSize,
    StepsPerTurn,
    FlameChance,
    WhirlPause,
    Suns,
    RayChance,
    RayPause
  };
  enum Label { Prowling = 2, Centred = 3 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 10,  11,  12,  13, 14,  15, 16,  18},
      { 42,  38,  33,  27, 22,  16, 12,   9},
      {  8,   9,  10,  11, 12,  13, 14,  15},
      { 60,  63,  66,  69, 72,  75, 80,  90},
      { 40,  43,  48,  55, 65,  75, 85, 100},
      {130, 120, 110, 100, 90,  80, 70,  60},
      {  1,   3,   3,   3,  3,   5,  5,   5},
      { 90,  10,  20,  35, 60,  20, 40,  60},
      { 40, 120, 100,  80, 70, 110, 90,  55},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 1, 2}, 120, 120, Prowling),
      leg({-1, 2}, 120, 120, Prowling),
      leg({ 3, 2}, 120, 120, Prowling),
      leg({-3, 2}, 150, 120, Prowling),
      leg({ 0, 2},  80,  80, Centred),
  };
  // clang-format on

 public:
  nobire() : Boss({"bosses/nobire/figure", diff, script, {{{Prowling}, {Centred}, {standing}}}}) {}

 private:
  void phase0() override {
    if (!timerFires(0, tuned(VolleyInterval))) return;
    se(Sfx::EnemyDown);
    const Vec2 point{randomFloat(-6, 6), randomFloat(3, 4)};
    for (const float angle : ringOf(tuned(RingSize)))
      CreateShot(spark, {.from = point, .speed = 1.1f + 0.1f * tier(), .angle = angle, .scale = 0.4f});
    CreateShot(fireball,
               {.strength = 3, .from = point, .speed = 0.8f + 0.05f * tier(), .angle = -90, .scale = 0.2f});
  }

  void phase1() override {
    if (!timersReady({0})) return;
    if (num == 0) burstFireballs();
    ++num;
    fireFlames();
    if (num > tunedInt(StepsPerTurn)) pauseSpiral(WhirlPause);
  }

  void phase2() override {
    coverTracks();
    if (sendsOnce(flg)) hideBehindSuns();
    if (!timersReady({0})) return;
    fireRays();
    ++delay[0];
    if (++num >= 61) pauseSpiral(RayPause);  // The whirl may have left `num` beyond that.
  }

  [[nodiscard]] Angles spiralArms() const {
    return ringOf(3, 360 / tuned(StepsPerTurn) * static_cast<float>(num));
  }

  void pauseSpiral(Row pause) {
    num = 0;
    delay[0] = tuned(pause);
  }

  void burstFireballs() {
    se(Sfx::EnemyDown);
    Util::doShake(2);
    for (const float angle : ringOf(tuned(BurstSize)))
      CreateShot(fireball, {.strength = 3,
                            .from = Vec2{randomFloat(-0.4f, 0.4f), randomFloat(1.6f, 2.4f)},
                            .speed = randomFloat(0, 0.15f) + 0.65f + 0.05f * tier(),
                            .angle = angle,
                            .scale = 1.5f});
  }

  void fireFlames() {
    se(Sfx::Volley);
    for (const float angle : spiralArms())
      if (Util::GetPar(tuned(FlameChance)))
        CreateShot(flame, {.from = Vec2{0, 2},
                           .speed = randomFloat(0.85f, 1.15f) + 0.05f * tier(),
                           .angle = angle,
                           .scale = 0.4f});
  }

  void fireRays() {
    se(Sfx::Volley);
    for (const Vec2 point : std::span(rayPoints).first(tunedInt(Suns)))
      for (const float angle : spiralArms())
        if (Util::GetPar(tuned(RayChance)))
          CreateShot(ray, {.from = point, .speed = randomFloat(0.79f, 0.8f), .angle = angle, .scale = 0.3f});
  }

  /// Keeps the aura and the gauge from showing where it is.
  void coverTracks() {
    ps.bossEffectBossfield = false;
    movehistory.front() = {-1, 0};
    ps.bossX = ps.bossY = 0;
  }

  void hideBehindSuns() {
    se(Sfx::EnemyDown);
    if (tunedInt(Suns) >= 5) {
      raiseSun({-3.1f, 2.8f});
      raiseSun({3.1f, 2.8f});
      if (Util::GetPar(40)) hideOnEitherSide({3.2f, 3});
    }
    if (tunedInt(Suns) >= 3) {
      raiseSun({6.2f, 2.5f});
      raiseSun({-6.2f, 2.5f});
      if (Util::GetPar(66.6f) && !flg2) hideOnEitherSide({6, 2.9f});
    }
    raiseSun({0, 3.2f});
    if (!flg2) setPosition({-0.2f, 3.2f});
  }

  void raiseSun(Vec2 place) { CreateShot(sun, {.strength = 4, .from = place, .scale = 4 - 0.2f * tier()}); }

  void hideOnEitherSide(Vec2 place) {
    setPosition({randomSign() * place.x, place.y});
    ScaleX = randomSign() * normalScale;
    flg2 = true;
  }

  int num = 0;        // Steps of the spiral: the whirl's, and then the rays'.
  bool flg = false;   // The suns have risen.
  bool flg2 = false;  // It has chosen a sun at the side.
};

}  // namespace

BossTemplate bosses::nobireTemplate() { return {BossId::nobire, makeEnemy<nobire>, "bosses/nobire/"}; }

}  // namespace pelka
