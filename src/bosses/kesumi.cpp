// ケスミ, the lantern owl: fairies that will not stay dead, wheels of flame, and rings that turn by turns.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/kesumi2.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// The zombie fairy. It wanders and fires; shot down, it bursts and leaves its spirit.
class kesumi0 : public basis {
 public:
  void takeShot() override {
    // The burst comes before the base class handles the hit. The second test keeps a further hit
    // on an already destroyed fairy from leaving another spirit.
    if (hp < 1 && !isDestroyed()) zfDestroy();
    basis::takeShot();
  }

 private:
  void setUp() override {
    basis::setUp();
    destination = anywhereAloft();
  }

  void fly() override {
    count += frameStep();
    count2 += frameStep();
    // This reads the counter that laps() cuts back by 70, so the sine's argument climbs to about
    // 2.8, short of pi, and starts over: the bob lifts the fairy and does not push it below its
    // destination.
    const Vec2 wsVector{0, 0.1f * std::sin(0.04f * count)};
    const Vec2 target = destination + wsVector;
    setPosition(target - (target - position()) * 0.99f);
    if (laps(count, 70)) fireSparks();
    if (laps(count2, 150))
      destination = Util::GetPar(15) ? Vec2{ps.tankX, randomFloat(1.8f, 2.3f)} : anywhereAloft();
  }

  /// True when the counter has reached `period`, which is then taken off it.
  static bool laps(float& counter, float period) {
    if (counter < period) return false;
    // Subtracting keeps the overshoot for the next lap: 70.5 leaves 0.5, where a reset to zero
    // would stretch the rhythm a little each time.
    counter -= period;
    return true;
  }

  static Vec2 anywhereAloft() { return {randomFloat(-6, 6), randomFloat(1.5f, 2.7f)}; }
  void fireSparks();
  void zfDestroy();

  Vec2 destination;
  float count2 = 0;  // Frames since it chose its destination.
};

/// The spirit, which becomes a fairy after a while.
class kesumi1 : public basis {
  void fly() override;
};

/// A link of a wheel. It circles the wheel's travelling centre, starting at the angle in its blank.
class kesumi3 : public basis {
 public:
  // setUp() compares the scale with this value exactly to tell the large link from the others, so
  // fireSpoke() has to pass this very constant.
  static constexpr float hubScale = 0.35f;

 private:
  void setUp() override {
    basis::setUp();
    count = static_cast<float>(blank);
    // The large link circles at 0.8. The others run wider the smaller they are, plus a random
    // part: before that part, link 1 at scale 0.185 gets 0.815 and link 6 at 0.11 gets 0.86.
    radius = ScaleX == hubScale ? 0.8f : (0.21f - ScaleX) * 0.6f + 0.8f + randomFloat(-0.05f, 0.3f);
  }

  void fly() override {
    count += 17 * frameStep();
    // Only the change of offset is added, so the travel that the wheel's speed gives the link is
    // kept. Setting an absolute position would pin the wheel in place.
    const Vec2 previous = std::exchange(offset_, -polar(count, radius));
    setPosition(position() + (offset_ - previous));
    outofrange(2);
  }

  float radius = 0;
  Vec2 offset_;  // From the wheel's centre.
};

constexpr BulletTemplate fairy{.make = make<kesumi0>,
                               .sprite = "bosses/kesumi/fairy",
                               .size = {1.92f, 1.92f},
                               .contact = Circle{0.56f},
                               .order = Layer::Objects};
// Shots pass through it, so that a fairy always comes back.
constexpr BulletTemplate spirit{.make = make<kesumi1>,
                                .sprite = "bosses/kesumi/spirit",
                                .size = {1.2f, 1.44f},
                                .tag = Tag::Harmless,
                                .order = Layer::Objects};
constexpr std::array sparks{small({.sprite = "bullets/drop_green", .scale = 0.5f}),
                            small({.sprite = "bullets/drop_blue", .scale = 0.5f})};
constexpr BulletTemplate ember = small({.sprite = "bullets/gear_red", .across = 0.35f});
constexpr BulletTemplate swirl = small({.sprite = "bullets/orb_violet", .scale = 0.25f, .across = 0.25f});
constexpr BulletTemplate wheelLink = small(
    {.make = make<kesumi3>, .sprite = "bullets/orb_orange", .scale = kesumi3::hubScale, .across = 0.38f});
constexpr BulletTemplate feather =
    small({.make = make<kesumi2>, .sprite = "bullets/petal_violet", .scale = 2.3f});
constexpr BulletTemplate warmLight =
    small({.sprite = "bullets/petal_yellow", .scale = 0.35f, .across = 0.25f});
constexpr BulletTemplate coldLight = small({.sprite = "bullets/petal_blue", .scale = 0.35f, .across = 0.25f});

// The templates name the classes and these bodies name the templates, so the bodies have to stand
// below both. One colour is drawn for the whole volley.
void kesumi0::fireSparks() {
  se(Sfx::Volley);
  const BulletTemplate& spark = sparks[Util::GetPar(50) ? 0 : 1];
  for (const float heading : {210.f, 270.f, 330.f})
    CreateShot(spark, {.speed = 1.8f, .angle = heading, .scale = 0.5f});
}

void kesumi0::zfDestroy() {
  for (const float heading : {220.f, 260.f, 300.f})
    CreateShot(ember, {.strength = 1, .speed = 1.5f, .angle = heading});
  CreateShot(spirit, {.angle = 90, .scale = 0.5f});
}

void kesumi1::fly() {
  count += frameStep();
  if (count < 200) return;
  CreateShot(fairy, {.angle = 90, .scale = 0.5f});
  se(Sfx::Whoosh);
  destroy();
}

// Phase 0 sends out the spirits and turns a swirl, phase 1 mixes wheels with still rings, and
// phase 2 fires turning rings. Timer 1 holds the pauses that endSequence() sets. The fields num
// and num2 pass from one phase to the next without a reset.
class kesumi : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    TurningRings,
    TurningRingSize,
    TurningInterval,
    TurningPause,
    Spirits,
    SwirlInterval,
    StillRingStep,
    StillRingPause,
    Wheels,
    WheelInterval,
  };
  enum Label { Hovering = 1 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  6,   6,   7,   7,   8,      8,   9,  10},
      { 15,  18,  18,  20,  20,     24,  24,  24},
      {  4,   4,   4,   3,   3,      3,   2,   2},
      { 32,  29,  26,  23,  20,     18,  16,  14},
      {  3,   6,   8,  10,  12,     14,  16,  20},
      { 12,  11,  10,   9,   7,      5,   3,   2},
      { 24,  20,  18,  15,  12, 11.25f,  10,   9},
      {180, 170, 160, 150, 140,    130, 120, 100},
      {  4,   4,   4,   5,   5,      5,   6,   8},
      {200, 190, 180, 170, 160,    150, 140, 120},
  });
  static constexpr std::array script{
      entrance(),
      leg({1, 2.5f}, 100, 100, Hovering),
      leg({1, 2.5f}, 100, 100, Hovering),
  };
  // clang-format on

 public:
  kesumi() : Boss({"bosses/kesumi/figure", diff, script, {{{Hovering}, {Hovering}, {Hovering}}}}) {}

 private:
  void phase0() override {
    if (sendsOnce(flg2)) releaseSpirits();
    fireSwirl();
  }

  void phase1() override {
    fireWheels();
    if (timersReady({1})) layStillRing();
  }

  void phase2() override {
    if (timersReady({1}) && timerFires(0, tuned(TurningInterval))) fireTurningRing();
  }

  // The spirits share one starting point, x = 0 when the boss hovers at x = 1. They part once they
  // are fairies, which draw their own destinations.
  void releaseSpirits() {
    se(Sfx::Whoosh);
    for (int i = 0; i < tunedInt(Spirits); ++i)
      CreateShot(spirit, {.strength = 1, .from = Vec2{X - 1, 2}, .angle = 90, .scale = 0.5f});
  }

  void fireSwirl() {
    if (!timerFires(0, tuned(SwirlInterval))) return;
    se(Sfx::EnemyShot);
    // Two opposite arms turn by 2.5 degrees a volley, so the directions repeat after 72 volleys.
    for (const float angle : {num, num + 180})
      CreateShot(swirl, {.speed = randomFloat(0.6f, 1.8f) + 0.05f * tier(), .angle = angle, .scale = 0.25f});
    num += 2.5f;
  }

  void fireWheels() {
    if (!timerFires(0, tuned(WheelInterval))) return;
    // Spreads the wheels over 150 degrees centred on the aim: 4 wheels stand 50 apart, at -75,
    // -25, 25 and 75. Wheels must be at least 2, or the step divides by zero.
    for (const float heading : Angles{aim() - 75, 150 / (tuned(Wheels) - 1), tunedInt(Wheels)})
      for (const float spoke : ringOf(5)) fireSpoke(heading, spoke);
  }

  /// A large link with six ever smaller ones trailing it.
  void fireSpoke(float heading, double spoke) {
    // The links share speed and heading, which keeps them on one travelling centre. The start
    // angle falls back by a random amount per place: on spoke 72, link 3 with a draw of 5 starts
    // at 57.
    for (int link = 0; link < 7; ++link)
      CreateShot(wheelLink,
                 {.speed = 0.6f,
                  .angle = heading,
                  .scale = link == 0 ? kesumi3::hubScale : 0.2f - 0.015f * static_cast<float>(link),
                  .blank = spoke - link * randomInt(4, 9)});
  }

  // Ten rings make a sequence, with radii from 0 to 4.5, each turned against the last by 0.3 of a
  // step plus 3 degrees: 10.2 for a step of 24.
  void layStillRing() {
    se(Sfx::Volley);
    const float radius = 0.5f * static_cast<float>(num2);
    for (const float angle : ring(num, tuned(StillRingStep)))
      CreateShot(feather, {.from = onRing(angle, radius), .angle = angle, .scale = 2.3f - 0.1f * tier()});
    num += 0.3f * tuned(StillRingStep) + 3;
    delay[1] += 1;
    // endSequence() overwrites timer 1, so it has to come after the short wait added above.
    if (++num2 > 9) endSequence(StillRingPause);
  }

  void fireTurningRing() {
    se(Sfx::Volley);
    const auto nth = static_cast<float>(num2);
    for (const float angle : ringOf(tuned(TurningRingSize), num))
      CreateShot(flg ? warmLight : coldLight, {.from = onRing(angle, 0.06f * nth),
                                               .speed = 0.04f * nth + 0.05f * tier() + 0.8f,
                                               .angle = angle,
                                               .scale = 0.35f});
    // The rings of a sequence together fill one gap between bullets: 6 rings of 15 turn by 360 /
    // 90 = 4 degrees, and 6 times 4 is the 24 between neighbours.
    const float turn = 360 / (tuned(TurningRings) * tuned(TurningRingSize));
    num += flg ? turn : -turn;
    // Phase 1 can hand over a num2 of up to 9, past the count of the lower tiers. A test for
    // equality would miss that; this one ends the sequence after the first ring.
    if (++num2 < tunedInt(TurningRings)) return;
    endSequence(TurningPause);
    flg = !flg;
  }

  void endSequence(Row pause) {
    num = 0;
    num2 = 0;
    delay[1] = tuned(pause);
  }

  bool flg = false;   // This sequence of turning rings goes counter-clockwise.
  bool flg2 = false;  // The spirits have been released.
  float num = 0;      // The turn of the swirl, and then of the rings.
  int num2 = 0;       // Rings so far in this sequence.
};

}  // namespace

BossTemplate bosses::kesumiTemplate() { return {BossId::kesumi, makeEnemy<kesumi>, "bosses/kesumi/"}; }

}  // namespace pelka
