// ヘノハ, the diving-bell hermit crab: bubbles round the tank, rows of anchors, and coral flowers between
// dives.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/kesumi2.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

constexpr BulletTemplate splash = small({.sprite = "bullets/drop_blue", .scale = 0.5f, .across = 0.25f});

/// An anchor that sinks ever faster. Where it lands it throws up as many drops as its blank says.
class henoha0 : public basis {
  static constexpr float bottom = -1;

  void fly() override {
    if (d_flg)
      Y = bottom;
    else if (Y < bottom)
      land();
    else
      SetVelocity(angle, stageFactor() * (std::max(3.2f - Y, 0.f) * 0.25f + 0.24f));
    outofrange(5);
  }

  static float stageFactor() {
    const auto stage = static_cast<float>(ps.S_stageNumber);
    return ps.S_stageNumber < 20000 ? 5e-5f * stage + 1 : 3e-5f * stage + 1.4f;
  }

  void land() {
    se(Sfx::Landing);
    d_flg = true;
    Util::doShake(2);
    for (int i = 0; i < blank; ++i)
      CreateShot(splash, {.from = Vec2{X, Y - 1.6f},
                          .speed = randomFloat(2, 2.4f),
                          .angle = 90 + randomFloat(-25, 25),
                          .scale = 0.5f});
    MulVelocity(0);
    destroyAfter(1);
  }

  bool d_flg = false;  // It has landed.
};

/// A petal of a flower; its blank is 100 × its spoke + its place in the spoke. Later spokes wait less, and
/// the place sets how fast it gets.
class henoha1 : public basis {
  static constexpr std::array shotspd{1.f, 1.f, 0.8f, 0.8f, 1.2f, 1.2f, 1.4f, 1.4f, 1.6f, 1.6f, 1.8f, 1.8f};

  void fly() override {
    count += frameStep();
    const int spoke = toInt(blank) / 100;
    const std::size_t place = toInt(blank) % 100;
    const auto start = static_cast<float>(70 - spoke);
    const float cap = shotspd[std::min(place, shotspd.size() - 1)];  // The longest spokes outrun the table.
    if (firstTime(stepflg1, count >= start))
      SetVelocity(angle, 0.25f);
    else if (count > start && Speed() < cap)
      SetVelocity(angle, (count - 70) * 0.005f + 0.25f);
    outofrange(2);
  }
};

constexpr BulletTemplate bubble =
    small({.make = make<kesumi2>, .sprite = "bullets/orb_green", .scale = 1.8f, .across = 0.22f});
// The iron fills the leading half of the picture; the rest is its faint chain.
constexpr BulletTemplate anchor{.make = make<henoha0>,
                                .sprite = "bosses/henoha/anchor",
                                .size = {1.4f, 3.2f},
                                .contact = Box{{1, 1.2f}, {0, 0.83f}},
                                .tag = Tag::Heavy,
                                .order = Layer::Objects};
constexpr BulletTemplate coral =
    small({.make = make<henoha1>, .sprite = "bullets/petal_pink", .scale = 1.8f, .across = 0.23f});

class henoha : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row { BubbleRings, BubblePause, Anchors, SplashSize, AnchorPause, Spokes, SpokeLength, FlowerPause };
  enum Label { Scuttling = 2, Drifting = 3 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  5,   6,   7,   8,  10,  12,  14,  18},
      { 90,  85,  80,  75,  70,  60,  50,  40},
      {  5,   6,   7,   8,   9,  10,  11,  12},
      { 10,  12,  14,  16,  18,  20,  24,  30},
      {500, 480, 460, 440, 420, 400, 380, 350},
      { 20,  21,  22,  24,  27,  30,  36,  45},
      {  6,   6,   8,   8,  10,  10,  12,  15},
      {140, 130, 120, 110, 100,  95,  90,  80},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 1,    2}, 120, 50, Scuttling),
      leg({-1,    2}, 120, 50, Scuttling),
      leg({ 3,    2}, 120, 50, Scuttling),
      leg({-3,    2}, 150, 50, Scuttling),
      leg({ 1, 2.3f}, 200, 80, Drifting),
      leg({-1, 2.3f}, 200, 80, Drifting),
      leg({ 3, 2.3f}, 200, 80, Drifting),
      leg({-3, 2.3f}, 200, 80, Drifting),
  };
  // clang-format on
  static constexpr Vec2 hidingPlace{15, 15};

 public:
  henoha() : Boss({"bosses/henoha/figure", diff, script, {{{Scuttling}, {Drifting}, {standing, 2e-4f}}}}) {}

 private:
  void phase0() override {
    if (!timersReady({1})) return;
    se(Sfx::Volley);
    layBubbles();
    layBubbles();
    delay[1] += 1;
    num2 += 2;
    if (num2 < tunedInt(BubbleRings)) return;
    num3 = randomFloat(-40, 40);
    num = 0;
    num2 = 0;
    delay[1] = tuned(BubblePause);
  }

  void phase1() override {
    if (!timersReady({2})) return;
    se(Sfx::Whoosh);
    if (num2 > 6) {
      dropAnchor();
      num2 = 0;
    }
    ++num2;
    if (num4 < tunedInt(Anchors)) return;
    num4 = 0;
    delay[2] = tuned(AnchorPause);
  }

  void phase2() override {
    if (delay[1] > 1) dive();
    if (!timersReady({1})) return;
    se(Sfx::Volley);
    laySpoke();
    // An odd flower ends on a single spoke: one more would lie on its first.
    if (num < tuned(Spokes)) laySpoke();
    if (num < tuned(Spokes)) return;
    num = 0;
    delay[1] = std::max(tuned(FlowerPause) - std::trunc(100 - 2 * getBossHp()), 7.f);
    baseloc = {randomFloat(-4.5f, 4.5f), randomFloat(1.5f, 2.5f)};
  }

  void layBubbles() {
    const float radius = 2.4f + (0.7f - 0.06f * tier()) * static_cast<float>(num2);
    for (const float angle : ring(num, 20))
      CreateShot(bubble, {.from = tankPoint() + polar(angle, radius) + randomOffset(0.2f, 0.2f),
                          .angle = num3 - 90,
                          .scale = 1.8f - 0.05f * tier()});
    num += 1;
  }

  void dropAnchor() {
    CreateShot(anchor, {.strength = 4,
                        .from = Vec2{12 * static_cast<float>(num4) / (tuned(Anchors) - 1) - 6, 4},
                        .speed = 0.24f,
                        .angle = -90,
                        .scale = 1 - 0.03f * tuned(Anchors),
                        .hitback = {0, 0.006f - 0.0006f * tier()},
                        .blank = tuned(SplashSize)});
    ++num4;
  }

  /// One frame of the pause between flowers: it lingers, vanishes, and shimmers back in somewhere else.
  void dive() {
    const float framesLeft = delay[1];
    const int shimmerFrames = 15 - lv / 2;
    if (framesLeft < static_cast<float>(shimmerFrames)) {
      if (std::exchange(sp3flg, false)) se(Sfx::Shimmer);
      const float jitter = 0.1f + 0.025f * framesLeft;
      setPosition(baseloc + Vec2{toInt(framesLeft) % 2 == 1 ? jitter : -jitter, 0});
    } else if (framesLeft < 100) {
      sp3flg = true;
      setPosition(hidingPlace);
    }
  }

  /// Every other petal of a spoke heads inward, and leaves on the far side.
  void laySpoke() {
    const float direction = 360 * num / tuned(Spokes);
    for (int i = 0; i < tunedInt(SpokeLength); ++i)
      CreateShot(coral, {.strength = 1,
                         .from = onRing(direction, i < 3 ? 0.6f : 1),
                         .angle = i % 2 == 0 ? direction : direction + 180,
                         .scale = 1.8f - 0.05f * tier(),
                         .blank = 100.0 * num + i});
    num += 1;
  }

  float num = 0;        // The turn of the bubble rings; in the last phase, the next spoke.
  int num2 = 0;         // Bubble rings so far in this sequence; then frames since the last anchor.
  float num3 = 0;       // How far from straight down this sequence's bubbles will drift, in degrees.
  int num4 = 0;         // Anchors so far in this row.
  Vec2 baseloc;         // Where it comes back from its dive.
  bool sp3flg = false;  // It is hidden.
};

}  // namespace

BossTemplate bosses::henohaTemplate() { return {BossId::henoha, makeEnemy<henoha>, "bosses/henoha/"}; }

}  // namespace pelka
