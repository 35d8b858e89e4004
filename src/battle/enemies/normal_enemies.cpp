/*
 * Defines the ordinary enemies of a stage, built on three shared bases for drifting, scattering
 * and spinning, with the crow standing on its own. Each enemy hands its figure, body, tuning table
 * and movement script to `StageEnemy`, may adjust its chosen script row in `prepare` before it
 * starts to move, and is then asked to `attack` while it is within the firing area. Where an enemy
 * has several attacks, `style()` picks one, and an unknown style is logged and given a fallback
 * attack. The attacks keep their progress in timers and counters that belong to the single enemy.
 */
#include "battle/display/effects.h"
#include "battle/enemies/stage_enemy.h"
#include "core/sound.h"
#include "core/util.h"

namespace pelka {
namespace {

// The radius in field units. An enemy drawn at another scale has to divide by that scale, as
// `s_crow` does.
constexpr Circle body{0.42f};

/// What fairies and wisps share: they cross the field with aimed bursts or with rings.
class Drifter : public StageEnemy {
 protected:
  enum Row { BurstLength, ShotInterval, BurstPause, RingArms, BulletsPerArm };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  1,  1,  2,  3,  5,  5,  7, 10},
      {  0,  0,  5,  5,  4,  4,  3,  2},
      {350, 40, 70, 60, 40, 35, 20, 10},
      {  8,  9, 10, 12, 15, 18, 24, 30},
      {  1,  1,  2,  2,  2,  3,  3,  4},
  });
  // Indexed by `pattern % 10`, with row 0 as a filler. Each even row mirrors the odd row before it
  // in x, so a change to one side needs the same change to the other.
  static constexpr auto script = std::to_array<MoveRow>({
      {},
      {{ 8, -1}, {-8,  4}, {},        300, 500, 1, 1},
      {{-8, -1}, { 8,  4}, {},        300, 500, 1, 2},
      {{ 7,  6}, {-8, -2}, { 10, -1}, 330, 500, 0, 3},
      {{-7,  6}, { 8, -2}, {-10, -1}, 330, 500, 0, 4},
      {{-4,  5}, {-6,  1}, {  8,  2}, 300, 500, 1, 5},
      {{ 4,  5}, { 6,  1}, { -8,  2}, 300, 500, 1, 6},
  });
  // clang-format on

  Drifter(std::string_view figure, std::string_view aimedSprite, std::string_view ringSprite)
      : StageEnemy({figure, body, diff, script}),
        aimedBullet(small({.sprite = aimedSprite, .scale = 0.5f, .across = 0.32f})),
        ringBullet(small({.sprite = ringSprite, .scale = 0.4f})) {}

  void prepare(MoveRow& row) override {
    // Holds back the first aimed burst for 90 frames. The rings do not look at this timer.
    delay[0] = 90;
    if (row.end().x > 0) ScaleX = -1;  // The figures are drawn facing left.
  }

  void fireBurst(bool carriesOver = false) {
    fireAimedBurst({BurstLength, ShotInterval, BurstPause, carriesOver}, aimedBullet, 0.5f);
  }

  void fireTwoRings() {
    // The counter decides which threshold applies: the first ring leaves once less than 70% of the
    // move remains, the second below 40%. At a count of 2 neither condition can hold, so no third
    // ring follows.
    if (!attackIsDue(counter)) return;
    ++counter;
    fireRing(0);
  }

  void fireRing(int strength) {
    // Spreads all bullets evenly round the circle: ten arms of two bullets give 18 degrees. The
    // arms stand 36 degrees apart, and the second bullet of each fills the gap 18 degrees on,
    // flying 0.3 faster, which gives the ring its stepped edge.
    const float spacing = 360 / (tuned(RingArms) * tuned(BulletsPerArm));
    for (const float arm : ringOf(tuned(RingArms), aim()))
      for (int j = 0; j < tunedInt(BulletsPerArm); ++j)
        CreateShot(ringBullet, {.strength = strength,
                                .speed = 1.8f + 0.2f * tier() + 0.3f * j,
                                .angle = arm + j * spacing,
                                .scale = 0.4f});
  }

 private:
  BulletTemplate aimedBullet, ringBullet;
  int counter = 0;  // Rings fired.
};

class s_fairy : public Drifter {
 public:
  s_fairy() : Drifter("", "bullets/orb_pink", "bullets/petal_orange") {}

 protected:
  void setUp() override {
    constexpr std::array costumes{"enemies/fairy0", "enemies/fairy1", "enemies/fairy2", "enemies/fairy3"};
    const int stage = ps.S_stageNumber;
    // Picks stages such as 7 and 14, 4 and 17, or 8 and 25, where all fairies wear the same
    // costume.
    const bool inUniform = stage % 7 == 0 || stage % 13 == 4 || stage % 17 == 8;
    // In uniform the costume depends on the stage alone. Otherwise the shared count moves on with
    // each fairy, so they take costumes 0 to 2 in turn: at stage 1 a count of 0 gives 1, then 2,
    // then 0. Costume 3 appears only as a uniform. `7LL` does the sum in a wider type than `int`.
    SetSprite(costumes[inUniform ? (Util::getBossId(stage) + 1) % 4 : (ps.S_fairyCount++ + 7LL * stage) % 3]);
  }

  void attack() override {
    if (style() == 1) return fireTwoRings();
    // An unknown style is logged and then falls through to the aimed burst, so the enemy still
    // attacks.
    if (style() > 1) reportUnknownStyle("s_fairy");
    fireBurst();
  }
};

class s_wisp : public Drifter {
 public:
  s_wisp() : Drifter("enemies/wisp", "bullets/drop_orange", "bullets/orb_violet") {}

 protected:
  void attack() override {
    switch (style()) {
      case 0: return fireBurst();
      case 1: return fireTwoRings();
      case 2: return burstWhenWeak();
      default: reportUnknownStyle("s_wisp"); fireBurst(true);
    }
  }

 private:
  void burstWhenWeak() {
    const auto full = static_cast<float>(Util::sTh(static_cast<int>(Rank::Normal), ps.S_stageNumber));
    // Compares the remaining hit points with those of a normal enemy of this stage. At tier 5 the
    // limit is 0.3, so 290 of 1000 sets it off and 310 does not. The casts keep the division from
    // being cut to a whole number.
    if (static_cast<float>(hp) / full >= 0.2f + 0.02f * tier()) return;
    fireRing(1);
    Util::playSe(Sfx::EnemyDown);
    if (showsEffects()) effects::kill(position(), Angle + randomFloat(-10, 10));
    // Comes last because the ring and the effect still read this enemy's aim, position and angle.
    destroy();
  }
};

/// Crosses the field in a line, dropping fans.
class s_crow : public StageEnemy {
  enum Row { FanWays, FanInterval };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 1, 1, 3, 3, 3, 3, 5, 7},
      {10, 8, 6, 5, 4, 4, 3, 3},
  });
  static constexpr auto script = std::to_array<MoveRow>({
      {},
      {{ 8, 1.8f}, {-8, 1.8f}, {}, 140, 500, 1, 1},
      {{-8, 1.8f}, { 8, 1.8f}, {}, 140, 500, 1, 2},
  });
  // clang-format on
  static constexpr float scale = 0.35f;
  static constexpr BulletTemplate feather =
      small({.sprite = "bullets/needle_yellow", .scale = 0.4f, .across = 0.32f});

 public:
  // 0.42 / 0.35 gives a radius of 1.2, which the scale set in `prepare` brings back to 0.42.
  // `size` is divided for the same reason, so changing `scale` alone leaves the crow's extent in
  // the field as it was.
  s_crow() : StageEnemy({"enemies/crow", Circle{body.radius / scale}, diff, script}) { size = size / scale; }

 protected:
  void prepare(MoveRow& row) override {
    ScaleX = pattern == 2 ? -scale : scale;
    ScaleY = scale;
    // The two ends are shifted separately, each to a height between 1.8 and 2.6, so the line of
    // flight may slope a little.
    row.p0.y += randomFloat(0, 0.8f);
    row.p1.y += randomFloat(0, 0.8f);
    delay[0] = 10;
  }

  void attack() override {
    if (!timerFires(0, tuned(FanInterval))) return;
    Util::playSe(Sfx::EnemyShot);
    const int ways = tunedInt(FanWays);
    // The start angle keeps the fan centred on 270 for any number of ways: one way gives 270,
    // three give 250, 270 and 290.
    for (const float angle : Angles{280 - 10.f * ways, 20, ways})
      CreateShot(feather, {.speed = 2.4f + 0.2f * tier(), .angle = angle, .scale = 0.4f});
  }
};

/// Tumbles down, and scatters its load across the whole field once.
class Scatterer : public StageEnemy {
  enum Row { Stones };
  static constexpr auto diff = std::to_array<DiffRow>({{2, 3, 4, 5, 6, 7, 8, 9}});
  // Both patterns get the same row, and `prepare` replaces its end points and its frames, so those
  // numbers are only placeholders.
  static constexpr auto script = std::to_array<MoveRow>(
      {{}, {{0, 4}, {0, -4}, {}, 450, 500, 1, 1}, {{0, 4}, {0, -4}, {}, 450, 500, 1, 2}});

 protected:
  Scatterer(std::string_view figure, std::span<const std::string_view> load)
      : StageEnemy({figure, body, diff, script}), load_(load) {}

  void prepare(MoveRow& row) override {
    tumbleDown(row);
    row.frames = static_cast<float>(randomInt(300, 500));
  }

  void attack() override {
    // `exchange` sets the flag and returns its old value, so only the first call goes on and the
    // whole load leaves in one frame.
    if (std::exchange(initflg, true)) return;
    for (int i = 0; i < tunedInt(Stones); ++i) {
      const float x = randomFloat(-8, 8);
      // Lies between -16 and 16 and is the sideways distance for every 8 units down: a slant of 8
      // sends the stone off at 45 degrees.
      const float slant = x - randomFloat(-8, 8);
      const BulletTemplate stone = small({.sprite = randomOf(load_), .scale = 0.2f, .across = 0.38f});
      const float speed = randomFloat(1, 2), angle = angleOf({slant, -8});
      // The stone starts at the enemy's height but at its own random `x`, so the load covers the
      // width of the field wherever the enemy is.
      CreateShot(stone, {.strength = 1, .from = Vec2{x, Y}, .speed = speed, .angle = angle, .scale = 0.2f});
    }
  }

 private:
  // Does not own the names; both subclasses pass a static array, which outlives each enemy.
  std::span<const std::string_view> load_;
  bool initflg = false;  // It has scattered.
};

class s_iwa : public Scatterer {
  static constexpr std::array<std::string_view, 1> stones{"bullets/pebble"};

 public:
  s_iwa() : Scatterer("enemies/iwa", stones) {}
};

class s_thisshu : public Scatterer {
  static constexpr std::array<std::string_view, 3> wads{"bullets/wad_a", "bullets/wad_b", "bullets/wad_c"};

 public:
  s_thisshu() : Scatterer("enemies/thisshu", wads) {}
};

/// What the snowflake and the spinning ball share: spirals, aimed bursts, random bursts and a stream.
class Spinner : public StageEnemy {
 protected:
  enum Row {
    Interval,
    StreamBullets,
    Spare,  // Read by neither.
    SpiralSteps,
    AimedLength,
    AimedInterval,
    AimedPause,
    RandomLength,
    RandomInterval,
    RandomPause
  };
  // Fills the two rows in which the subclasses differ. The order must match `Row`, because the
  // attacks find their numbers by position.
  static constexpr auto diffWith(DiffRow spare, DiffRow spiralSteps) {
    // clang-format off
    return std::to_array<DiffRow>({
        {  5,  5,   4,  4,  3,  3,  2,  2},
        {  1,  2,   2,  2,  3,  3,  3,  3},
        spare,
        spiralSteps,
        {  3,  3,   3,  4,  4,  5,  7, 10},
        {  5,  5,   5,  5,  4,  4,  3,  2},
        {350, 60, 100, 90, 60, 50, 30, 15},
        { 10, 11,  12, 13, 14, 15, 17, 20},
        {  5,  5,   5,  5,  4,  4,  3,  2},
        {350, 60, 100, 90, 60, 50, 40, 30},
    });
    // clang-format on
  }

  struct Manner {
    std::string_view className;
    BulletTemplate stream, spiral, aimed, random;
    float burstScale;
    /// The spiral's interval is added to its timer, which makes it a frame longer.
    bool keepsSpiralRemainder;
  };

  Spinner(const Design& design, const Manner& manner) : StageEnemy(design), manner_(manner) { delay[0] = 10; }

  void attack() override {
    switch (style()) {
      case 0:
      case 1: return fireSpirals();
      case 2:
        return fireAimedBurst({AimedLength, AimedInterval, AimedPause}, manner_.aimed, manner_.burstScale);
      case 3: return fireRandomBurst();
      default: reportUnknownStyle(manner_.className); fireStream();
    }
  }

 private:
  void fireSpirals() {
    if (!timersReady({0})) return;
    // The timer is reloaded before the question whether a spiral is due, so while none is, that
    // question comes up once an interval.
    delay[0] = tuned(Interval) + (manner_.keepsSpiralRemainder ? delay[0] : 0);
    if (!attackIsDue(counter)) return;
    CreateShot(
        manner_.spiral,
        {.speed = 1.8f + 0.2f * tier(), .angle = 180 + counter2 * 360 / tuned(SpiralSteps), .scale = 0.3f});
    counter2 += frameStep();
    // A spiral makes two full turns: with 18 steps and a frame step of 1, the bullets go from step
    // 0 to step 36, 20 degrees apart, and 37 ends it. `attackIsDue` then holds back the second
    // spiral until less than 40% of the move is left, and allows no third.
    if (counter2 <= 2 * tuned(SpiralSteps)) return;
    ++counter;
    counter2 = 0;
  }

  void fireRandomBurst() {
    if (burstFires({RandomLength, RandomInterval, RandomPause}))
      CreateShot(manner_.random,
                 {.speed = 4 + 0.8f * tier(), .angle = randomFloat(0, 360), .scale = manner_.burstScale});
  }

  void fireStream() {
    if (!timerFires(0, tuned(Interval))) return;
    se(Sfx::EnemyShot);
    for (int i = 0; i < tunedInt(StreamBullets); ++i)
      CreateShot(manner_.stream, {.speed = 2 + 0.2f * tier(), .angle = num, .scale = 0.4f});
    // The turn grows with the interval and shrinks with the number of bullets: 5 frames and one
    // bullet give 15 degrees, 4 frames and two bullets give 6.
    num += 3 * tuned(Interval) / tuned(StreamBullets);
  }

  // A reference, so the manner must outlive the enemy; both subclasses pass a static constant.
  const Manner& manner_;
  float num = 270;     // The stream's direction.
  int counter = 0;     // Spirals finished.
  float counter2 = 0;  // Steps of the current spiral.
};

class s_yuki : public Spinner {
  static constexpr auto diff = diffWith({15, 12, 10, 8, 6, 5, 4, 3}, {18, 24, 30, 33, 36, 42, 48, 60});
  // clang-format off
  static constexpr auto script = std::to_array<MoveRow>({
      {},
      {{ 0, 4}, { 0, -4}, {},       450, 500, 1, 1},
      {{ 0, 4}, { 0, -4}, {},       450, 500, 1, 2},
      {{-8, 1}, { 9, -1}, {-8,  5}, 320, 500, 1, 3},
      {{ 8, 1}, {-9, -1}, { 8,  5}, 320, 500, 1, 4},
      {{-8, 0}, {-2,  4}, { 8, -5}, 320, 500, 1, 5},
      {{ 8, 0}, { 2,  4}, {-8, -5}, 320, 500, 1, 6},
  });
  // clang-format on
  static constexpr BulletTemplate flake =
      small({.sprite = "bullets/flake_blue", .scale = 0.4f, .across = 0.32f});
  static constexpr Manner manner{
      .className = "s_yuki",
      .stream = flake,
      .spiral = flake,
      .aimed = flake,
      .random = small({.sprite = "bullets/shard_violet", .scale = 0.5f, .across = 0.32f}),
      .burstScale = 0.5f,
      .keepsSpiralRemainder = true};

 public:
  s_yuki() : Spinner({"enemies/yuki", body, diff, script}, manner) {}

 protected:
  void prepare(MoveRow& row) override {
    // Only these two patterns get random end points; the other rows fly as they are written.
    if (pattern == 1 || pattern == 2) tumbleDown(row);
  }
};

/// Stretches into a streak as it flies.
class s_onnmyou0 : public basis {
 protected:
  void fly() override {
    // Grows by a fixed amount per step, so a streak fired at a scale of 0.8 needs about 15 steps
    // to reach full length.
    if (ScaleY < 2) ScaleY += 0.08f;
    outofrange();
  }
};

class s_onnmyou : public Spinner {
  static constexpr auto diff = diffWith({12, 11, 10, 8, 6, 5, 4, 3}, {24, 27, 30, 33, 36, 42, 48, 60});
  // clang-format off
  static constexpr auto script = std::to_array<MoveRow>({
      {},
      {{  0, 4.5f}, {    0, 0.2f}, { 0, 2.4f}, 180, 500, 0, 1},
      {{  0, 4.5f}, {    0, 0.2f}, { 0, 2.4f}, 180, 500, 0, 2},
      {{ 12,    4}, {  -12, 1.8f}, { 0, 1.5f}, 120, 500, 0, 3},
      {{-12,    4}, {   12, 1.8f}, { 0, 1.5f}, 120, 500, 0, 4},
      {{ -3,    4}, { 3.5f,    2}, { 3,   -4}, 280, 500, 0, 5},
      {{  3,    4}, {-3.5f,    2}, {-3,   -4}, 280, 500, 0, 6},
  });
  // clang-format on
  static constexpr BulletTemplate streak{.make = make<s_onnmyou0>,
                                         .sprite = "bullets/needle_red",
                                         .size = {0.45f, 0.34f},
                                         .contact = Box{{0.14f, 0.2f}}};
  static constexpr Manner manner{
      .className = "s_onnmyou",
      .stream = small({.sprite = "bullets/orb_green", .scale = 0.4f}),
      .spiral = small({.sprite = "bullets/orb_yellow", .scale = 0.3f, .across = 0.24f}),
      .aimed = streak,
      .random = streak,
      .burstScale = 0.8f,
      .keepsSpiralRemainder = false};

 public:
  s_onnmyou() : Spinner({"", body, diff, script}, manner) {
    constexpr std::array<Color, 3> tints{
        {{0.95f, 0.45f, 0.45f}, {0.45f, 0.95f, 0.45f}, {0.45f, 0.45f, 0.95f}}};
    // The figure is put together here, which is why the base gets an empty name. The three body
    // parts share one tint, chosen by the stage's boss, and the face lies one layer above them in
    // its own colours.
    for (const char* part : {"enemies/onnmyou_fins", "enemies/onnmyou_shell", "enemies/onnmyou_band"})
      add<Sprite>(part, Layer::Enemies).color = tints[Util::getBossId(ps.S_stageNumber) % 3];
    add<Sprite>("enemies/onnmyou_face", Layer::Enemies + 1);
  }

 protected:
  void prepare(MoveRow& row) override {
    if (row.label == 3 || row.label == 4) row.p2 += randomOffset(3, 0.5f);
    // The chained assignment draws one random number for all three points, so the enemy comes
    // straight down in a random column.
    if (row.label == 1 || row.label == 2) row.p0.x = row.p1.x = row.p2.x = randomFloat(-6, 6);
  }
};

}  // namespace

// No wave names entry 0.
const std::array<EnemyTemplate, 8> normalEnemyPrefab{
    makeEnemy<s_fairy>, makeEnemy<s_fairy>,   makeEnemy<s_crow>, makeEnemy<s_iwa>,
    makeEnemy<s_yuki>,  makeEnemy<s_thisshu>, makeEnemy<s_wisp>, makeEnemy<s_onnmyou>};

}  // namespace pelka
