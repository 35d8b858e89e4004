// ザルモ, the drummer toad: drum rolls, leaps at twice its size, and a brood of bouncing froglets.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

constexpr BulletTemplate spit = small({.sprite = "bullets/drop_pink", .scale = 0.35f, .across = 0.24f});

/// Bounces round the field, and spits at the tank now and then.
class zarumo0 : public basis {
  static constexpr int mostBounces = 8;
  static constexpr float spitInterval = 150;

  void setUp() override {
    basis::setUp();
    // This has to follow basis::setUp(), so that 0 replaces whatever angle the froglet was left
    // with there.
    Angle = 0;
  }

  void fly() override {
    count += frameStep();
    bounce();
    ScaleX = VX >= 0 ? -std::abs(ScaleX) : std::abs(ScaleX);  // The picture faces left.
    if (count >= spitInterval) spitAtTank();
    // Eight bounces are allowed and the ninth ends the froglet. A corner counts as two, because
    // bounce() tests the two axes separately.
    if (boundsCount > mostBounces) destroy();
  }

  void bounce() {
    // Three of the walls stand one unit outside the range; the floor is tested against the range
    // itself.
    const Rect walls = range.grown({1, 1});
    if (X < walls.min.x || X > walls.max.x) {
      VX = -VX;
      ++boundsCount;
    }
    if (Y < range.min.y || Y > walls.max.y) {
      VY = -VY;
      ++boundsCount;
    }
    // The tests above are strict, so a froglet put back exactly on a side or upper wall does not
    // turn round again on the next call.
    setPosition({std::clamp(X, walls.min.x, walls.max.x), std::clamp(Y, walls.min.y, walls.max.y)});
  }

  void spitAtTank() {
    // The random part stays in count as a head start, so the froglets fall out of step. With 20
    // left over, the next spit comes after 130 instead of 150.
    count -= spitInterval - randomFloat(0, 8.f * Util::sTl(ps.S_stageNumber));
    // Two drops leave together along the same line, one of them 0.4 further ahead.
    for (const float lead : {0.4f, 0.f})
      CreateShot(spit, {.from = onRing(aim(), lead), .speed = 2, .angle = aim(), .scale = 0.35f});
  }

  int boundsCount = 0;
};

/// May begin at any height above the view.
class zarumo1 : public basis {
  void fly() override {
    Rect limits = range.grown({4, 4});
    // With no upper limit a boom cannot be lost above the view, where dropFan() releases it; the
    // other three sides keep their margin of 4.
    limits.max.y = std::numeric_limits<float>::infinity();
    outofrange(limits);
  }
};

constexpr BulletTemplate beat(float scale, float across) {
  return small({.sprite = "bullets/orb_yellow", .scale = scale, .across = across});
}

// The scales 0.7, 1 and 0.32 appear again in the shots that use these templates, so change both
// places together.
constexpr BulletTemplate streamBeat = beat(0.7f, 0.26f), aimedBeat = beat(1, 0.35f),
                         scatteredBeat = beat(0.32f, 0.2f);
constexpr BulletTemplate onbeat = small({.sprite = "bullets/petal_green", .scale = 0.5f, .across = 0.26f});
constexpr BulletTemplate offbeat = small({.sprite = "bullets/petal_blue", .scale = 0.5f, .across = 0.26f});
constexpr BulletTemplate cymbal = small({.sprite = "bullets/star_red", .across = 0.32f});
constexpr BulletTemplate boom =
    small({.make = make<zarumo1>, .sprite = "bosses/zarumo/boom", .scale = 1.4f, .across = 0.7f});
constexpr BulletTemplate froglet{.make = make<zarumo0>,
                                 .sprite = "bosses/zarumo/froglet",
                                 .size = {2.6f, 2.6f},
                                 .contact = Circle{0.75f},
                                 .tag = Tag::Heavy,
                                 .order = Layer::Objects};

class zarumo : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    // These names index the rows of `diff`, so both must keep the same order: LeapInterval is the
    // fourth row and gives 32 in the first tier.
    BroodSize,
    BroodInterval,
    ScatterSize,
    LeapInterval,
    FanSize,
    RollStep,
    RollInterval,
    CymbalStep,
    CymbalInterval,
    StreamInterval
  };
  enum Label { Sitting = 1, Leaping = 2 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 6,   8,  10,  12,  15,  18,  20,  28},
      {80,  75,  70,  65,  60,  55,  50,  40},
      {90, 110, 130, 150, 175, 200, 225, 300},
      {32,  31,  30,  29,  28,  26,  24,  20},
      { 3,   4,   4,   5,   5,   6,   7,   8},
      {20,  18,  18,  15,  12,  10,   9,   8},
      {16,  15,  14,  13,  12,  11,  10,   9},
      {24,  24,  20,  20,  18,  15,  12,  10},
      {40,  38,  36,  34,  32,  30,  28,  25},
      {18,  17,  16,  15,  14,  13,  12,  10},
  });
  static constexpr std::array script{
      entrance(),
      leg({1,    1}, 100, 100, Sitting),
      leg({1,    1}, 100, 100, Sitting),
      leg({1,    2}, 100,  50, Leaping),
      leg({0, 5.1f}, 100,  50, Leaping),
      leg({1,    1}, 100,  50, Leaping),
  };
  // clang-format on

 public:
  zarumo() : Boss({"bosses/zarumo/figure", diff, script, {{{Sitting}, {Leaping}, {Sitting}}}}) {}

 private:
  void runPhase(int phase) override {
    // Setting the scale on every call, ahead of the phase's own work, means that no phase has to
    // restore it when phase 1 ends.
    setScale(phase == 1 ? 1 : normalScale);
    Boss::runPhase(phase);
  }

  void phase0() override {
    fireStreams();
    fireCymbals();
    fireRoll();
  }

  void phase1() override {
    // While timer 0 runs, num4 is put back to 0, which arms the next attack. An attack sets num4
    // to 1 and restarts the timer, with 32 in the first tier, so one pause cannot bring a second
    // attack straight after the first.
    if (!timersReady({0})) {
      num4 = 0;
      return;
    }
    if (moverate >= 10 || num4 != 0 || currentRow().label != Leaping) return;
    num4 = 1;
    // Height picks the attack: the Leaping leg to {0, 5.1f} ends above 5 and drops the fan, while
    // those at heights 1 and 2 end in a landing.
    if (Y > 5)
      dropFan();
    else
      land();
    delay[0] = tuned(LeapInterval);
  }

  void phase2() override {
    if (!timerFires(0, tuned(BroodInterval))) return;
    se(Sfx::Whoosh);
    // The ring starts a third of a gap off zero. Six froglets stand 60 degrees apart and leave at
    // 20, 80, 140 and so on.
    for (const float angle : ringOf(tuned(BroodSize), 360 / tuned(BroodSize) / 3))
      CreateShot(froglet,
                 {.from = onRing(angle), .speed = 1.5f + 0.075f * tier(), .angle = angle, .scale = 0.2f});
  }

  void fireStreams() {
    if (!timerFires(0, tuned(StreamInterval))) return;
    // Three arms, two speeds and four beats make 24 shots a volley. The second speed grows faster
    // with the tier, from 2 and 3 in the first to 2.7 and 5.1 in the last, so the two groups draw
    // further apart.
    for (const float angle : ring(num, 120))
      for (const float speed : {2 + 0.1f * tier(), 3 + 0.3f * tier()})
        for (int i = 0; i < 4; ++i)
          CreateShot(streamBeat, {.from = onRing(angle) + Vec2{randomFloat(0, 0.5f), randomFloat(0, 0.5f)},
                                  .speed = speed,
                                  .angle = angle,
                                  .scale = 0.7f});
    // std::fmod keeps the sign of its first argument, so num runs from 0 down to -350 and then
    // back to 0. With arms 120 degrees apart, the pattern repeats after 12 volleys.
    num = std::fmod(num - 10, 360.f);
  }

  void fireCymbals() {
    if (!timerFires(1, tuned(CymbalInterval))) return;
    se(Sfx::Volley);
    for (const float angle : ring(static_cast<float>(num2), tuned(CymbalStep)))
      CreateShot(cymbal, {.speed = 2 + 0.2f * tier(), .angle = angle});
    // Each ring is turned 5 degrees on from the last, which moves the gaps. A step of 24 makes 15
    // stars with the gaps creeping across in about five rings.
    num2 = (num2 + 5) % 360;
  }

  void fireRoll() {
    if (!timerFires(2, tuned(RollInterval))) return;
    se(Sfx::Volley);
    const bool alternates = getBossHp() <= 90;
    // Above 90 this is a plain onbeat ring each time. From 90 down, the first roll is an offbeat
    // ring and sets flg; the next is an onbeat ring with the aimed one and clears it, and so on by
    // turns.
    fireRollRing(alternates && !flg ? offbeat : onbeat, 0, 0.5f);
    if (alternates) {
      if (flg) fireRollRing(aimedBeat, aim(), 1);
      flg = !flg;
    }
    // The roll turns by 3 degrees each time; at a step of 18 the ring lies on its old lines again
    // after six rolls.
    num3 = (num3 + 3) % 360;
  }

  void fireRollRing(const BulletTemplate& kind, float direction, float scale) {
    for (const float angle : ring(direction + static_cast<float>(num3), tuned(RollStep)))
      CreateShot(kind, {.speed = 3 + 0.3f * tier(), .angle = angle, .scale = scale});
  }

  void dropFan() {
    se(Sfx::Whoosh);
    // The fan covers 90 degrees centred on the tank, and its step shrinks as FanSize grows: 30
    // degrees for a size of 3.
    for (const float angle : arc(aim() - 45, 90, 90 / tuned(FanSize))) {
      const Shot shot{.strength = 1, .speed = 1 + 0.06f * tier(), .angle = angle, .scale = 1.4f};
      CreateShot(boom, shot);
      // The echoes reuse `shot`, whose angle is already worked out, so they follow the first
      // boom's line even if the tank has moved since.
      for (const float echo : {1.2f, 2.4f}) CreateShotD(echo, boom, shot);
    }
  }

  void land() {
    se(Sfx::Landing);
    Util::doShake(3);
    // Each shot draws its own wait of up to 0.5, so the 90 to 300 of a landing do not all appear
    // in one frame. X and Y are read now, which keeps the late ones at the place of the landing.
    for (int i = 0; i < tunedInt(ScatterSize); ++i) {
      const float wait = randomFloat(0, 0.5f);
      CreateShotD(wait, scatteredBeat,
                  {.from = Vec2{X - 1 + randomFloat(0, 2.5f), Y - 1 + randomFloat(0, 2.5f)},
                   .speed = randomFloat(1, 1.5f + 0.1f * tier()),
                   .angle = randomFloat(0, 360),
                   .scale = 0.32f});
    }
  }

  float num = 0;     // The turn of the streams.
  int num2 = 0;      // The turn of the cymbals.
  int num3 = 0;      // The turn of the roll.
  int num4 = 0;      // 1 once the end of this leap has had its attack.
  bool flg = false;  // The roll's next ring brings an aimed one with it.
};

}  // namespace

BossTemplate bosses::zarumoTemplate() { return {BossId::zarumo, makeEnemy<zarumo>, "bosses/zarumo/"}; }

}  // namespace pelka
