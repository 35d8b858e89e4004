/*
 * Defines six mid-bosses that share one way of coming in and differ in the volleys they fire. The
 * base class's `step` moves the enemy and calls `attack`, which returns early until its timers
 * allow a volley, then reads its tuning rows, creates the shots and sets the next delay. Most of
 * the patterns live in a member angle that is advanced after a volley, so that the next one comes
 * out turned. Two of the bosses fire bullets with flight code of their own, steered through the
 * shot's `blank` value.
 */
#include "battle/enemies/counter_rings.h"
#include "battle/enemies/spiral.h"
#include "battle/enemies/stage_enemy.h"
#include "core/sound.h"

namespace pelka {
namespace {

/// Comes down on the side that its series names, 1 right and 2 left, and fires without pause.
class MidBoss : public WaveEnemy {
 protected:
  MidBoss(std::string_view figure, std::span<const DiffRow> diff, Vec2 post)
      : WaveEnemy({figure, Circle{0.7f}, diff}) {
    // Row 0 stays empty because `WaveEnemy::step` picks the row by `pattern % 10`, so patterns 1
    // and 2 index the table directly. Both rows start at height 4 straight above the post, and the
    // second mirrors the first in x.
    move = {
        {}, {{post.x, 4}, post, {}, 300, 100, 0, 1}, {{-post.x, 4}, {-post.x, post.y}, {}, 300, 100, 0, 2}};
  }

  bool volleyFires(float interval) {
    if (!timerFires(0, interval)) return false;
    Util::playSe(Sfx::Volley);
    return true;
  }
};

class b_fairy : public MidBoss {
  // These names index the rows of `diff` in order, so a row that is added or moved in one must be
  // added or moved in the other.
  enum Row { FurtherVolleys, RingBullets, BurstPause };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 2,  2,  3,  3,  4,  5,  6,  7},
      { 6,  8,  9, 10, 12, 15, 18, 20},
      {40, 35, 30, 25, 20, 20, 15, 10},
  });
  // clang-format on
  static constexpr BulletTemplate petal =
      small({.sprite = "bullets/petal_pink", .scale = 0.5f, .across = 0.32f});

 public:
  b_fairy() : MidBoss("enemies/b_fairy", diff, {3, 1.5f}) {}

 protected:
  void attack() override {
    // Timer 0 spaces the pairs within a burst and timer 1 the bursts themselves; a pair needs both
    // to have run out.
    if (!timersReady({0, 1})) return;
    Util::playSe(Sfx::Volley);
    for (const Angles& half : rings_.pair(aim(), tunedInt(RingBullets)))
      for (const float angle : half)
        CreateShot(petal, {.from = onRing(angle),
                           .speed = 3.5f + 0.35f * tier() - 0.125f * rings_.offset,
                           .angle = angle,
                           .scale = 0.5f - 0.02f * tier()});
    delay[0] = CounterRings::interval(lv);
    // At `lv` 0 with two further volleys, pairs leave at offsets of 0, 4 and 8 degrees. The next
    // offset, 12, is past 8, so `open` returns to 0 and the long pause begins. The pair at 8
    // degrees also flies 1 slower than the first, as each degree takes 0.125 off the speed.
    if (rings_.open(lv, tunedInt(FurtherVolleys))) delay[1] = tuned(BurstPause);
  }

 private:
  CounterRings rings_;
};

/// Curls outward, in the sense that its blank gives.
class basis_b_f0 : public basis {
 protected:
  void setUp() override {
    basis::setUp();
    // `fly` measures each position from this point and does not add to the last one, so it must be
    // set before the first flight step.
    launchPoint_ = position();
  }

  void fly() override {
    num2 += 45 * frameTime();
    // At speed 2, one second adds 45 to the age, which makes a progress of 225: the bullet gets
    // 2.7 units further out and its direction turns by 56.25 degrees.
    setPosition(launchPoint_ + curlOffset(angle, speed, num2, static_cast<float>(blank)));
    outofrange(4);
  }

 private:
  Vec2 launchPoint_;
  float num2 = 0;  // Its age, at 45 a second.
};

class b_fairy2 : public MidBoss {
  enum Row { Arms, Interval };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 3,  3,  4,  4,  5, 5, 6, 7},
      {15, 12, 12, 10, 10, 8, 6, 5},
  });
  // clang-format on
  static constexpr BulletTemplate leftHand = small({make<basis_b_f0>, "bullets/star_yellow", 0.5f, 0.32f});
  static constexpr BulletTemplate rightHand = small({make<basis_b_f0>, "bullets/star_pink", 0.5f, 0.32f});

 public:
  b_fairy2() : MidBoss("enemies/b_fairy2", diff, {3, 1.5f}) { delay[0] = 30; }

 protected:
  void attack() override {
    if (!volleyFires(tuned(Interval))) return;
    const float speed = 2 + 0.1f * tier(), scale = 0.5f - 0.01f * tier();
    for (int c = 0; c < tunedInt(Arms); ++c) {
      // With three arms and `num` at 5, the arms stand at 0, 120 and 240 degrees and their twists
      // are 5, 10 and 15. The left hand therefore fires at 5, 130 and 255 degrees, the right hand
      // at -5, 110 and 225.
      const float arm = 360.f * c / tuned(Arms), twist = num + num * c;
      CreateShot(leftHand, {.speed = speed, .angle = arm + twist, .scale = scale, .blank = 1});
      CreateShot(rightHand, {.speed = speed, .angle = arm - twist, .scale = scale, .blank = -1});
    }
    // Dividing the interval by three keeps the turn at a third of a degree per frame, however
    // often the volleys come.
    num += tuned(Interval) / 3;
  }

 private:
  float num = 0;  // The first arm's turn; each further arm is turned by as much again.
};

class b_rabesu : public MidBoss {
  enum Row { QuarterBullets, Interval };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 3,  3,  4, 4, 5, 6, 7, 8},
      {12, 11, 10, 9, 8, 7, 6, 5},
  });
  // clang-format on
  static constexpr std::array wings{
      std::pair{small({.sprite = "bullets/petal_green", .scale = 0.5f}), 1.f},
      std::pair{small({.sprite = "bullets/petal_violet", .scale = 0.5f}), -1.f}};

 public:
  b_rabesu() : MidBoss("enemies/b_rabesu", diff, {2, 1.5f}) { delay[1] = 30; }

 protected:
  void attack() override {
    if (!timersReady({0, 1})) return;
    // `delay[0]` is not reloaded on this path, so the wait costs no extra interval once
    // `movedelay` has run down.
    if (movedelay > 0) return;
    Util::playSe(Sfx::Volley);
    const float frames = currentRow().frames, scale = 0.5f - 0.012f * tier();
    // `moverate` runs down from `frames`, so the sweep goes from 15 degrees at the start of the
    // move to -135 at its end. Halfway it is -60, and with three bullets the slow shots of the
    // first wing leave at 210, 240 and 270 degrees, the fast ones at 210, 255 and 300. The other
    // wing mirrors them about 270.
    const float sweep = 15 - 150 * (frames - moverate) / frames;
    for (int c = 0; c < tunedInt(QuarterBullets); ++c) {
      const float part = c / tuned(QuarterBullets);
      for (const auto& [bullet, side] : wings) {
        CreateShot(
            bullet,
            {.speed = 1.5f + 0.1f * tier(), .angle = 270 + side * (sweep + 90 * part), .scale = scale});
        CreateShot(
            bullet,
            {.speed = 2.1f + 0.11f * tier(), .angle = 270 + side * (sweep + 135 * part), .scale = scale});
      }
    }
    delay[0] = tuned(Interval);
  }
};

/// A top that spirals outward for three seconds, firing every so many frames as its blank says.
class basis_b_gapeso : public basis {
  static constexpr BulletTemplate spark =
      small({.sprite = "bullets/drop_yellow", .scale = 0.45f, .across = 0.24f});
  static constexpr BulletTemplate bead = small({.sprite = "bullets/orb_red", .scale = 0.75f, .across = 0.3f});

 protected:
  void setUp() override {
    basis::setUp();
    count = 120;
    launchPoint_ = position();
    // A shot created without a `blank` falls back to 10 frames, since a delay of 0 would make a
    // volley due on every step.
    delay = toInt(blank) == 0 ? 10 : toInt(blank);
    destroyAfter(3);
  }

  void fly() override {
    count += 400 * frameTime();
    num2 += 600 * frameTime();
    // Angle and radius both grow with `count`, which gains 1200 in the three seconds of life:
    // three and a third turns, while the radius goes from 0.24 to 2.64.
    setPosition(launchPoint_ + polar(count + angle, 0.002f * count));
    if (const float period = 10.f * delay; num2 > period) {
      // Subtracting the period keeps the overshoot, so uneven frames do not slow the average rate.
      // At most one volley leaves per step.
      num2 -= period;
      CreateShot(bead, {.speed = 1, .angle = angle, .scale = 0.75f});
      CreateShot(spark, {.speed = 1, .angle = count / 1.7f + angle + 180, .scale = 0.45f});
      CreateShot(spark, {.speed = 2.2f, .angle = count + angle, .scale = 0.45f});
    }
    outofrange(4);
  }

 private:
  Vec2 launchPoint_;
  int delay = 0;   // Frames between volleys.
  float num2 = 0;  // Tenths of a frame since the last.
};

class b_gapeso : public MidBoss {
  enum Row { Interval, TopInterval, TurnDivisor };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {140, 120, 105, 95, 85, 76, 69, 60},
      { 12,  10,   9,  8,  7,  6,  5,  4},
      { 15,  16,  18, 20, 24, 29, 35, 42},
  });
  // clang-format on
  static constexpr BulletTemplate top = small({make<basis_b_gapeso>, "bullets/top", 0.75f, 0.42f});

 public:
  b_gapeso() : MidBoss("enemies/b_gapeso", diff, {2, 1.5f}) { delay[0] = 100; }

 protected:
  void attack() override {
    if (!volleyFires(tuned(Interval))) return;
    for (const float angle : ring(num, 120))
      CreateShot(top,
                 {.speed = 2 + 0.1f * tier(), .angle = angle, .scale = 0.75f, .blank = tuned(TopInterval)});
    // A divisor of 15 turns the three tops by 36 degrees between volleys, and one of 20 by 27, so
    // larger divisors wind more tightly.
    num += 540 / tuned(TurnDivisor);
  }

 private:
  float num = 0;  // The first top's direction.
};

class b_onnmyou : public MidBoss {
  enum Row { RingBullets, Interval };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 8,  9, 10, 11, 12, 13, 14, 16},
      {24, 23, 22, 20, 18, 16, 13, 10},
  });
  // clang-format on
  static constexpr BulletTemplate cog =
      small({.sprite = "bullets/gear_orange", .scale = 0.8f, .across = 0.38f});

 public:
  b_onnmyou() : MidBoss("enemies/b_onnmyou", diff, {3, 1.5f}) { delay[0] = 100; }

 protected:
  void attack() override {
    if (!volleyFires(tuned(Interval))) return;
    for (const float angle : ringOf(tuned(RingBullets), num))
      CreateShot(
          cog,
          {.strength = 1, .speed = 2.5f + 0.1f * tier(), .angle = angle, .scale = 0.8f - 0.02f * tier()});
    // The turn is a sixth of the gap between bullets: eight bullets lie 45 degrees apart and turn
    // by 7.5, so the seventh volley falls on the directions of the first.
    num += 60 / tuned(RingBullets);
  }

 private:
  float num = 0;  // The ring's turn.
};

class b_wisp : public MidBoss {
  enum Row { RingBullets, Interval };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {10, 11, 12, 13, 14, 15, 16, 18},
      { 6,  5,  5,  4,  4,  3,  3,  2},
  });
  // clang-format on
  static constexpr BulletTemplate flame =
      small({.sprite = "bullets/drop_blue", .scale = 0.5f, .across = 0.26f});

 public:
  b_wisp() : MidBoss("enemies/b_wisp", diff, {3, 2.2f}) { delay[0] = 100; }

 protected:
  void attack() override {
    if (!volleyFires(tuned(Interval))) return;
    // The ring starts 1.5 wide and shrinks as `num2` grows, until it stays at 0.4. With an
    // interval of 6, `num2` gains 0.75 a volley and gets there after 22 volleys.
    const float radius = std::max(0.4f, 1.5f - num2 / 15);
    for (const float angle : ringOf(tuned(RingBullets), num))
      CreateShot(
          flame,
          {.from = onRing(angle, radius), .speed = 2.5f + 0.1f * tier(), .angle = angle, .scale = 0.5f});
    num2 += tuned(Interval) * 0.125f;
    // The step itself grows, so the ring turns faster and faster: with gains of 0.75, `num` goes
    // 0, 0.75, 2.25, 4.5. Only the angle is wrapped; `num2` keeps counting for the radius as well.
    num = std::fmod(num + num2, 360.f);
  }

 private:
  float num = 0;   // The ring's turn.
  float num2 = 0;  // How much further it turns with each volley.
};

}  // namespace

const std::array<EnemyTemplate, 7> eliteEnemyPrefab{
    makeEnemy<b_fairy2>, makeEnemy<b_fairy>,   makeEnemy<b_fairy2>, makeEnemy<b_rabesu>,
    makeEnemy<b_gapeso>, makeEnemy<b_onnmyou>, makeEnemy<b_wisp>};

}  // namespace pelka
