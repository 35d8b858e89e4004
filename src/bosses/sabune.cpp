// サブネ, the chandelier jellyfish: waltzing rings, a net of glass, and spirals of twinkling lights.

#include "battle/enemies/spiral.h"
#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/sabune1.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// Curves through a quarter turn in the sense of its blank, +1 or -1, and slows to a crawl.
class sabune0 : public basis {
  void fly() override {
    count += frameStep();
    const float heading = angle + std::min(0.4f * count, 90.f) * static_cast<float>(blank);
    SetVelocity(heading, count <= 29 ? speed : (280 - std::min(count, 280.f)) / 100 + 0.3f);
    Angle = heading + 90;
    if (count > 140) outofrange(2);
  }
};

/// Curls outward, and is a ghost for the end of each second. The thousands of its blank are the frames for
/// which it is solid; the rest is how many frames late it begins.
class sabune2 : public basis {
 public:
  explicit sabune2(bool counterClockwise)
      : vector(counterClockwise), bsp(findPicture(vector ? "bullets/ring_blue" : "bullets/ring_yellow")) {}

 private:
  void setUp() override {
    basis::setUp();
    num1 = toInt(blank / 1000);
    count = -static_cast<float>(toInt(blank) % 1000);
    origin_ = position();
    shotSprite = picture;
  }

  void fly() override {
    blink();
    ++num2;
    setPosition(origin_ + curlOffset(angle, speed, static_cast<float>(num2), vector ? 1 : -1));
    outofrange(4);
  }

  void blink() {
    if (count >= static_cast<float>(num1)) {
      SetSprite(bsp);
      tag = Tag::Ghost;
    }
    count += frameStep();
    if (count <= 60) return;
    if (ps.S_attr != BattleState::Won && ps.S_attr != BattleState::Clashed) se(Sfx::Twinkle);
    count = 0;
    SetSprite(shotSprite);
    tag = Tag::Normal;
  }

  bool vector;                          // It curls counter-clockwise.
  const Picture* bsp;                   // Its look as a ghost.
  const Picture* shotSprite = nullptr;  // Its solid look.
  int num1 = 0;                         // Solid frames in each round.
  int num2 = 0;                         // Steps since its launch.
  Vec2 origin_;
};

constexpr BulletTemplate glass(std::string_view sprite) {
  return small({.make = make<sabune1>, .sprite = sprite, .scale = 0.3f, .across = 0.24f});
}

constexpr BulletTemplate pendant =
    small({.make = make<sabune0>, .sprite = "bullets/drop_pink", .scale = 0.8f, .across = 0.35f});
constexpr std::array glasses{glass("bullets/shard_blue"), glass("bullets/shard_green"),
                             glass("bullets/shard_yellow"), glass("bullets/shard_violet")};
constexpr BulletTemplate moonlight =
    small({.make = make<sabune2, true>, .sprite = "bullets/orb_blue", .scale = 0.4f, .across = 0.25f});
constexpr BulletTemplate candlelight =
    small({.make = make<sabune2, false>, .sprite = "bullets/orb_yellow", .scale = 0.4f, .across = 0.25f});

class sabune : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row { RingStep, RingInterval, StepsPerTurn, Emitters, SpiralInterval, SolidFrames, SpiralSize };
  enum Label { Resting = 1, Drifting = 2 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 60,  60,  45,  45,  40,  36,  30,  24},
      { 15,  14,  13,  12,  11,  10,   9,   8},
      { 40,  47,  54,  61,  68,  75,  80,  90},
      {  2,   2,   2,   4,   4,   4,   5,   6},
      {240, 230, 220, 210, 200, 180, 160, 140},
      { 40,  38,  36,  34,  32,  30,  28,  25},
      { 60,  60,  60,  60,  60,  60,  60,  60},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 1, 2.5f}, 100, 100, Resting),
      leg({ 1, 2.5f}, 100, 100, Resting),
      leg({ 0,    2}, 100,  50, Drifting),
      leg({-1,    2}, 100,  50, Drifting),
      leg({ 0, 1.5f}, 100,  50, Drifting),
      leg({ 0,    2}, 100,  50, Drifting),
      leg({ 1,    2}, 100,  50, Drifting),
  };
  // clang-format on

 public:
  sabune() : Boss({"bosses/sabune/figure", diff, script, {{{Resting}, {Drifting}, {standing}}}}) {}

 private:
  void phase0() override {
    if (!timerFires(0, tuned(RingInterval))) return;
    Util::playSe(Sfx::Volley);
    fireCurvingRing(static_cast<float>(num), -1);
    fireCurvingRing(static_cast<float>(-num), 1);
    num = (num + 6) % 360;
  }

  void phase1() override {
    if (delayf > 1) {
      delayf -= frameStep();
      return;
    }
    // This timer serves as a count of the volleys, which each bullet clear starts afresh.
    if (toInt(++delay[1]) % 10 == 0) Util::playSe(Sfx::Volley);
    layGlass();
    num2 += 360 / tuned(StepsPerTurn);
    num3 -= 360 / tuned(StepsPerTurn);
    delayf += 0.7f - 0.1f * tier();
  }

  void phase2() override {
    if (!timerFires(0, tuned(SpiralInterval))) return;
    Util::playSe(Sfx::Volley);
    for (int i = 0; const float angle : ringOf(tuned(SpiralSize))) {
      CreateShot(flg ? moonlight : candlelight, {.strength = 1,
                                                 .speed = 0.4f + 0.03f * tier(),
                                                 .angle = angle,
                                                 .scale = 0.4f,
                                                 .blank = tuned(SolidFrames) * 1000. + (flg ? 80 - i : i)});
      ++i;
    }
    flg = !flg;
  }

  void fireCurvingRing(float start, double sense) {
    for (const float angle : ring(start, tuned(RingStep)))
      CreateShot(pendant, {.from = onRing(angle, 0.5f),
                           .speed = 2.4f,
                           .angle = angle,
                           .scale = 0.8f - 0.05f * tier(),
                           .blank = sense});
  }

  /// The emitters come in pairs of one colour, and the colours move on every second turn.
  void layGlass() {
    struct Emitter {
      Vec2 offset;
      float heading;
    };
    const float a = num2 + 90, b = num3 + 90;
    const auto emitters = std::to_array<Emitter>({
        {{1.8f * cosDeg(a + 45), 1.8f * sinDeg(a)}, a},
        {{1.8f * cosDeg(b - 45), 1.8f * sinDeg(b)}, b},
        {{2 * cosDeg(a + 90), sinDeg(a + 45)}, a},
        {{2 * cosDeg(b - 90), sinDeg(b - 45)}, b},
        {{2.4f * cosDeg(a), 0.25f * sinDeg(a)}, a},
        {{0.25f * cosDeg(b), 2.4f * sinDeg(b)}, b},
    });
    const int firstColour = toInt(num2 / 720);
    for (int i = 0; i < tunedInt(Emitters); ++i) {
      const auto& [offset, heading] = emitters[i];
      CreateShot(glasses[(firstColour + i / 2) % glasses.size()],
                 {.from = position() + offset, .angle = heading, .scale = 0.3f, .blank = heading + 180});
    }
  }

  int num = 0;               // The turn of the rings, in degrees.
  float num2 = 0, num3 = 0;  // The angles of the emitters, which turn against each other.
  bool flg = false;          // The next spiral is the moonlit one.
  float delayf = 0;          // The emitters' timer, in frames; a bullet clear leaves it alone.
};

}  // namespace

BossTemplate bosses::sabuneTemplate() { return {BossId::sabune, makeEnemy<sabune>, "bosses/sabune/"}; }

}  // namespace pelka
