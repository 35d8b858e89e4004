// ルダホ, the stargazing cloud whale: glass rain and starlight, passing comets, and a sun chased by the moon.

#include "battle/player_shots.h"
#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/laser_caller.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// Slows to a crawl.
class rudaho0 : public basis {
  // The 0.98 applies once per step, not per frame of frameStep(). A drop launched at 2.5 needs 98
  // steps to fall to about 0.345, where the braking stops. It keeps that last speed, so it still
  // leaves the field in the end.
  void fly() override {
    if (Speed() > 0.35f) MulVelocity(0.98f);
    outofrange(2);
  }
};

/// Sinks as it flies, and stays upright.
class rudaho4 : public basis {
  void fly() override {
    // Reset on every step because the dust is launched at 180°, which is its heading and not the
    // way it should look.
    Angle = 0;
    // This comes on top of the velocity, so the sideways flight is untouched.
    Y -= 0.03f * frameStep();
    outofrange(range.grown({4, 2}));
  }
};

/// Spins.
class rudaho5 : public basis {
  void fly() override {
    // Only the picture turns, a full circle in 90 steps; the heading given at launch stays as it
    // was.
    Angle += 4;
    outofrange(2);
  }
};

// Flies like a plain bullet and differs only in its answer to isErasedByMoon(). The sunbeam
// template is the one that makes it.
class deletemoon : public basis {
  [[nodiscard]] bool isErasedByMoon() const override { return true; }
};

constexpr BulletTemplate starlight = straightLaser("bosses/rudaho/starlight", 0.26f);
constexpr BulletTemplate stardust =
    small({.make = make<rudaho4>, .sprite = "bullets/star_yellow", .scale = 0.7f});
constexpr BulletTemplate sunbeam =
    small({.make = make<deletemoon>, .sprite = "bullets/petal_orange", .scale = 0.35f, .across = 0.22f});

/// A lens that takes up a post above the tank and shines from there. Its blank is its row of `posts`.
class rudaho1 : public LaserCaller {
 public:
  // Indices into `posts`, which holds ten upright rows and then ten leaning ones. Adding or
  // removing an upright row moves the second number. The outermost upright pair is tilted too, by
  // 45°.
  static constexpr int firstUprightPost = 0, firstLeaningPost = 10;

  rudaho1() : LaserCaller({.pull = 0.15f, .endsAt = 45}) {}

 private:
  // Posts come in mirrored pairs, left before right, so an even number of lenses stays symmetrical
  // about the tank.
  struct Post {
    Vec2 moveloc;   // The x counts from the tank.
    float r_angle;  // The laser's tilt.
  };
  // clang-format off
  static constexpr auto posts = std::to_array<Post>({
      {{-2.6f,  3.5f},   45}, {{2.6f,  3.5f}, -45},
      {{-2.1f,  3.4f},    0}, {{2.1f,  3.4f},   0},
      {{-1.55f, 3.25f},   0}, {{1.55f, 3.25f},  0},
      {{-1.15f, 3.1f},    0}, {{1.15f, 3.1f},   0},
      {{-0.82f, 2.9f},    0}, {{0.82f, 2.9f},   0},

      {{-1.4f,  2.5f},  -10}, {{1.4f,  2.5f},  10},
      {{-1.5f,  2.9f},  -15}, {{1.5f,  2.9f},  15},
      {{-1.85f, 1.95f}, -18}, {{1.85f, 1.95f}, 18},
      {{-2.1f,  3.4f},  -25}, {{2.1f,  3.4f},  25},
      {{-2.4f,  1.45f}, -30}, {{2.4f,  1.45f}, 30},
  });
  // clang-format on

  [[nodiscard]] const Post& post() const { return posts[toInt(blank)]; }

  void setUp() override {
    basis::setUp();
    // The tank's x is read here once, so later movement of the tank does not shift the post. With
    // a blank of 12 and the tank at x = 1, the row {-1.5, 2.9} gives the point (-0.5, 2.9).
    wsVector = post().moveloc + Vec2{ps.tankX, 0};
  }

  void callLaser() override { fireLaser(starlight, post().r_angle); }
};

/// A comet. Its dust keeps pace with it, and so hangs below it like a curtain.
class rudaho3 : public basis {
  void fly() override {
    constexpr float dustInterval = 8;
    count += frameStep();
    if (count >= dustInterval) {
      // Subtracting keeps the remainder: a count of 8.5 leaves 0.5, so uneven frame steps do not
      // stretch the average interval.
      count -= dustInterval;
      se(Sfx::Volley);
      // The dust copies the comet's present speed and its heading of 180°, so it stays under the
      // comet while sinking. Each grain hangs 0.24 below the next younger one, from 8 frames at
      // 0.03.
      CreateShot(stardust, {.strength = 1, .speed = Speed(), .angle = 180, .scale = 0.7f});
    }
    // The margin has to take in x = 8.5, where the comet starts.
    outofrange(range.grown({4, 2}));
  }
};

/// The sun, which outlasts bullet clears. Its blank is 10000 × its bullets per ring, plus its period.
class rudaho6 : public basis {
  // This replaces step() rather than fly(), so it must check the time stop itself. It makes no
  // outofrange() call either.
  void step() override {
    if (ps.timestop) return;
    // A blank of 60600 unpacks to a period of 600 and rings of 6. The period must stay below
    // 10000, or it would spill into the ring size.
    const int period = toInt(blank) % 10000, ringSize = toInt(blank / 10000);
    count += frameStep();
    // One swing from right to left and back takes 0.9 of the period, 540 frames at 600, because
    // the angle gains 400° per period. The height is left as launched.
    X = 5.5f * cosDeg(count * 400 / static_cast<float>(period));
    stepflg1 = !stepflg1;
    if (!stepflg1) return;
    se(Sfx::Volley);
    // Passing the count turns each ring a little further than the last; rings leave on every other
    // step.
    for (const float direction : ringOf(static_cast<float>(ringSize), count))
      CreateShot(sunbeam, {.speed = 3.8f, .angle = direction, .scale = 0.35f});
  }
};

constexpr BulletTemplate raindrop{.make = make<rudaho0>,
                                  .sprite = "bosses/rudaho/raindrop",
                                  .size = {1, 1.5f},
                                  .contact = Circle{0.33f},
                                  .tag = Tag::Heavy};
constexpr BulletTemplate lens{.make = make<rudaho1>,
                              .sprite = "bosses/rudaho/lens",
                              .size = {0.8f, 0.8f},
                              .contact = Circle{0.25f},
                              .tag = Tag::Heavy};
constexpr BulletTemplate comet{.make = make<rudaho3>,
                               .sprite = "bosses/rudaho/comet",
                               .size = {1.8f, 4},
                               .contact = Circle{0.65f},
                               .tag = Tag::Heavy,
                               .order = Layer::Objects,
                               .flashes = false};
// It is no tougher than an ordinary bullet, so shots must pass through it for it to last.
constexpr BulletTemplate sun{.make = make<rudaho6>,
                             .sprite = "bosses/rudaho/sun",
                             .size = {1.1f, 1.1f},
                             .contact = Circle{0.35f},
                             .tag = Tag::Ghost,
                             .order = Layer::Objects};
constexpr BulletTemplate spray = small({.sprite = "bullets/orb_blue", .scale = 0.6f, .across = 0.25f});
constexpr BulletTemplate fallingStar =
    small({.make = make<rudaho5>, .sprite = "bullets/star_violet", .scale = 0.9f});
constexpr float moonDiameter = 1.7f;

// Each phase polls its own attacks through timers 0 and 1, so the same timer number means a
// different attack in each phase.
class rudaho : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    // The names must keep the order of the rows in `diff`. This count must be at least 2, since
    // pourRain() divides by one less.
    Raindrops,
    RainInterval,
    // Keep this even and at most 10, the number of upright posts; the same holds for
    // LeaningLenses.
    UprightLenses,
    UprightInterval,
    CometSpeed,
    CometInterval,
    FanSize,
    FanInterval,
    SunPeriod,
    SunRingSize,
    LeaningLenses,
    LeaningInterval,
    // In percent, rolled whenever StarInterval runs out. The first column gives 15% every 4
    // frames, about one star in 27 frames; the last gives 25% every frame, about one in 4.
    StarChance,
    StarInterval,
  };
  enum Label { Drifting = 2 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 24,   26,   28,   30,   33,   37,   42,  48},
      {220,  200,  180,  170,  160,  150,  145, 140},
      {  4,    6,    6,    8,    8,    8,   10,  10},
      {320,  290,  280,  260,  240,  220,  200, 180},
      {  1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.7f,   2},
      {180,  160,  140,  130,  120,  110,   95,  70},
      { 10,   11,   12,   14,   16,   18,   20,  24},
      {200,  180,  160,  150,  140,  130,  120, 100},
      {600,  570,  540,  510,  480,  450,  400, 320},
      {  6,    7,    7,    8,    8,    9,    9,  10},
      {  4,    6,    6,    8,    8,    8,   10,  10},
      {300,  290,  280,  270,  250,  230,  200, 160},
      { 15,   15,   20,   25,   24,   30,   30,  25},
      {  4,    4,    4,    3,    3,    2,    2,   1},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 1, 2}, 120, 50, Drifting),
      leg({-1, 2}, 120, 50, Drifting),
      leg({ 3, 2}, 120, 50, Drifting),
      leg({-3, 2}, 150, 50, Drifting),
  };
  // clang-format on

 public:
  rudaho() : Boss({"bosses/rudaho/figure", diff, script, {{{Drifting, 1e-4f}, {Drifting}, {Drifting}}}}) {}

 private:
  void phase0() override {
    if (timerFires(0, tuned(RainInterval))) pourRain();
    if (timerFires(1, tuned(UprightInterval))) sendLenses(rudaho1::firstUprightPost, tunedInt(UprightLenses));
  }

  void phase1() override {
    if (timerFires(0, tuned(CometInterval))) sendComet();
    if (timerFires(1, tuned(FanInterval))) fireFans();
  }

  void phase2() override {
    if (!flg) num4 -= frameStep();
    // The countdown is tested first so that sendsOnce() is not used up early. Once the flag is
    // set, the countdown stops as well.
    if (num4 < 1 && sendsOnce(flg)) sendSunAndMoon();
    if (timerFires(0, tuned(LeaningInterval))) sendLenses(rudaho1::firstLeaningPost, tunedInt(LeaningLenses));
    if (timerFires(1, tuned(StarInterval)) && Util::GetPar(tuned(StarChance))) dropStar();
  }

  void pourRain() {
    se(Sfx::Volley);
    // Dividing by one less than the count puts a drop at both ends, -6.5 and 6.5. With 24 drops
    // the gap is 13 / 23, about 0.57.
    for (int i = 0; i < tunedInt(Raindrops); ++i)
      CreateShot(raindrop, {.strength = 3,
                            .from = Vec2{13 * static_cast<float>(i) / (tuned(Raindrops) - 1) - 6.5f, 4.5f},
                            .speed = 2.5f,
                            .angle = -90,
                            .scale = 0.4f,
                            .hitback = {0, 0.065f - 0.002f * tier()}});
  }

  void sendLenses(int firstPost, int lenses) {
    se(Sfx::Summon);
    // The post number travels in the blank. Starting at 10 with 10 lenses ends at 19, the last row
    // of `posts`.
    for (int post = firstPost; post < firstPost + lenses; ++post)
      CreateShot(lens, {.strength = 4, .scale = 0.75f, .blank = static_cast<double>(post)});
  }

  void sendComet() {
    CreateShot(
        comet,
        {.strength = 4, .from = Vec2{8.5f, 3.75f}, .speed = tuned(CometSpeed), .angle = 180, .scale = 0.9f});
  }

  void fireFans() {
    se(Sfx::Volley);
    // The fan spans 90° centred on the aim. Ten bullets stand 10° apart and straddle the tank at
    // 5° to either side, while an odd size such as 11 sends one straight at it.
    for (const float angle : Angles{aim() - 45, 90 / (tuned(FanSize) - 1), tunedInt(FanSize)}) {
      const Shot shot{.speed = 1.2f + 0.07f * tier(), .angle = angle, .scale = 0.6f};
      CreateShot(spray, shot);
      CreateShotD(0.5f, spray, shot);
      CreateShotD(1, spray, shot);
    }
  }

  void sendSunAndMoon() {
    se(Sfx::Whoosh);
    CreateShot(
        sun,
        {.from = Vec2{6, 3}, .scale = 1.5f, .blank = tunedInt(SunRingSize) * 10000.0 + tunedInt(SunPeriod)});
    auto& moon = spawnAt<pshot_moon>({10, 10}, "bosses/rudaho/moon", moonDiameter);
    moon.Angle = -90;
    moon.setScale(1.2f - 0.05f * tier());
    // Derived from the sun's period, 720 for a period of 600, so tuning SunPeriod changes the moon
    // along with the sun.
    moon.speed = 1.2f * tuned(SunPeriod);
  }

  void dropStar() {
    CreateShot(fallingStar, {.from = Vec2{randomFloat(-6, 6), 4}, .speed = 1, .angle = -90, .scale = 0.9f});
  }

  float num4 = 10;   // Frames until the sun and the moon are sent.
  bool flg = false;  // They have been.
};

}  // namespace

BossTemplate bosses::rudahoTemplate() { return {BossId::rudaho, makeEnemy<rudaho>, "bosses/rudaho/"}; }

}  // namespace pelka
