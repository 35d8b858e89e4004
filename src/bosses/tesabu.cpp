// テサブ, the pile-driver mole: winding tunnels, cutter wheels, pins that hold the tank, and a cave-in.

#include "battle/display/effects.h"
#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// Turns to the heading in its blank, brakes, and dashes off.
class tesabu0 : public basis {
  void setUp() override {
    basis::setUp();
    radius = static_cast<float>(toInt(blank));
  }

  void fly() override {
    count += frameStep();
    if (count >= 40 && count < 52) SetVelocity(radius, (1 - 0.06f * (count - 40)) * speed);
    if (firstTime(stepflg1, count >= 55)) {
      SetVelocity(radius, 1.2f * speed);
      Angle = radius - 90;
    }
    outofrange(2);
  }

  float radius = 0;  // The heading after the turn.
};

/// Spirals out from where it was fired.
class tesabu1 : public basis {
 public:
  static constexpr double clockwise = 1;  ///< As its blank.

 private:
  void setUp() override {
    basis::setUp();
    start_ = position();
    vector = blank == clockwise;
  }

  void fly() override {
    num2 += (num2 <= 60 ? 2 : 0.7f) * frameStep();
    setPosition(start_ + polar(vector ? angle - num2 : angle + num2, 0.02f * speed * num2));
    outofrange(6);
  }

  Vec2 start_;
  bool vector = false;  // It turns clockwise.
  float num2 = 0;       // Degrees that it has turned.
};

constexpr BulletTemplate ringSpark = small({.sprite = "bullets/orb_red", .scale = 0.35f, .across = 0.22f});
constexpr BulletTemplate fanSpark = small({.sprite = "bullets/star_yellow", .scale = 0.35f, .across = 0.26f});

/// Ricochets off the edges. Each bounce strikes a fan of sparks, and a ring soon after; the blank is the
/// number of that ring's directions.
class tesabu2 : public basis {
  static constexpr float framesAtRest = 30, framesToRing = 15, noRingDue = 9999;

  void setUp() override {
    basis::setUp();
    wave = static_cast<float>(blank);
    MulVelocity(0);
  }

  void fly() override {
    count += frameStep();
    if (delay > 0) delay -= frameStep();
    if (count < framesAtRest) {
      Angle = 0;
      return;
    }
    if (firstTime(stepflg1, true)) SetVelocity(angle, speed);
    Angle = std::fmod(Angle + 36, 360.f);
    if (delay <= 0) fireRing();

    const Rect walls = range.grown({1.5f, 1});
    bounceBetween(walls.min.x, walls.max.x, X, VX);
    bounceBetween(walls.min.y, walls.max.y, Y, VY);
  }

  void bounceBetween(float low, float high, float& place, float& velocity) {
    if (place >= low && place <= high) return;
    velocity = -velocity;
    place = place < low ? low : high;
    fireSparks(position(), {aim() + randomFloat(-30, 30) - 45, 22.5f, 4}, {2, 2.4f});
    lastBounce_ = position();
    delay = framesToRing;
  }

  void fireRing() {
    fireSparks(lastBounce_, ringOf(wave, aim()), {1.6f, 1.9f});
    delay = noRingDue;
  }

  void fireSparks(Vec2 from, const Angles& headings, std::array<float, 2> speeds) {
    for (const float heading : headings)
      for (const float pace : speeds)
        CreateShot(colorswitch ? ringSpark : fanSpark,
                   {.from = from, .speed = pace, .angle = heading, .scale = 0.35f});
    colorswitch = !colorswitch;
  }

  float delay = noRingDue;   // Frames until the ring.
  float wave = 0;            // Directions in a ring.
  bool colorswitch = false;  // Which of the two kinds of spark is next.
  Vec2 lastBounce_;
};

/// Sticks in a wall or in the road, and holds the tank in place for as long as it exists.
class tesabu3 : public basis {
  static constexpr float roadY = -2;

  void fly() override {
    count += frameStep();
    if (count > 10) ps.S_permission[Lock::Movement] = 5;
    Rect walls = range.grown({1, 1});
    walls.min.y = roadY;
    if (walls.contains(position())) return;
    setPosition({std::clamp(X, walls.min.x, walls.max.x), std::clamp(Y, walls.min.y, walls.max.y)});
    MulVelocity(0);
  }
};

constexpr BulletTemplate debris = small({.sprite = "bullets/shard_orange", .scale = 0.5f, .across = 0.25f});

/// Lands on the road and crumbles into as much debris as its blank says.
class tesabu4 : public basis {
  static constexpr float landedY = -1;
  static constexpr int dustPuffs = 32;

  void fly() override {
    if (d_flg) {
      Y = landedY;
      ScaleY -= 0.02f;
    }
    if (firstTime(d_flg, Y < landedY)) land();
    outofrange(range.grown({5, 10}));
  }

  void land() {
    Util::doShake(3);
    for (int i = 0; i < toInt(blank); ++i)
      CreateShot(debris, {.from = Vec2{X + randomFloat(-0.5f, 0.5f), Y - 1.6f},
                          .speed = randomFloat(1, 3.5f),
                          .angle = 90 + randomFloat(-50, 50),
                          .scale = randomFloat(0.4f, 0.6f)});
    for (int i = 0; i < dustPuffs; ++i) {
      const auto puff = static_cast<float>(i);
      after(0.012f * puff, [this, puff] { raiseDust(puff); });
    }
    order = Layer::Bullets - 1;
    MulVelocity(0);
    destroyAfter(0.5f);
  }

  void raiseDust(float puff) const {
    const float reach = 1.4f + 0.024f * puff;
    const Vec2 offset{randomFloat(-reach, reach), randomFloat(-1.5f, -1.1f) + 0.1f * puff};
    effects::dust(position() + offset, randomInt(0, 2));
  }

  bool d_flg = false;  // It has landed.
};

constexpr BulletTemplate cutterWheel(std::string_view sprite) {
  return {.make = make<tesabu2>,
          .sprite = sprite,
          .size = {2.6f, 2.6f},
          .contact = Circle{1.05f},
          .tag = Tag::Heavy,
          .order = Layer::Objects};
}

constexpr BulletTemplate drill =
    small({.make = make<tesabu0>, .sprite = "bullets/needle_yellow", .scale = 2, .across = 0.3f});
constexpr BulletTemplate cog = small({.make = make<tesabu1>, .sprite = "bullets/gear_blue", .across = 0.35f});
constexpr BulletTemplate brassWheel = cutterWheel("bosses/tesabu/wheel_brass");
constexpr BulletTemplate tealWheel = cutterWheel("bosses/tesabu/wheel_teal");
constexpr BulletTemplate ore = small({.sprite = "bullets/shard_green", .scale = 0.35f, .across = 0.24f});
// Long enough that half of it shows when it sticks in a side wall, and that an end lies beyond the tank's
// muzzle even when it sticks right under the tank.
constexpr BulletTemplate pin{.make = make<tesabu3>,
                             .sprite = "bosses/tesabu/pin",
                             .size = {0.6f, 2.4f},
                             .contact = Box{{0.44f, 2.3f}},
                             .tag = Tag::Heavy,
                             .order = Layer::Objects,
                             .flashes = false};
constexpr BulletTemplate block{.make = make<tesabu4>,
                               .sprite = "bosses/tesabu/block",
                               .size = {2.7f, 2.7f},
                               .contact = Box{{2.55f, 2.55f}},
                               .tag = Tag::Heavy,
                               .order = Layer::Objects,
                               .flashes = false};

class tesabu : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    DrillInterval,
    DrillPairs,
    CogInterval,
    CogPairs,
    WheelSpeed,
    SecondWheel,
    SparkDirections,
    PinInterval,
    RingInterval,
    RingSize,
    WarningTime,
    PinsPerBand,
    FurtherBlocks,
    DebrisPerBlock,
    BandInterval
  };
  enum Label { Digging = 1 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 15,   14,   13,   12,   11,    9,    7,    5},
      {  5,    6,    6,    7,    7,    8,    8,   10},
      {115,  100,   90,   80,   71,   63,   56,   50},
      {  4,    4,    5,    5,    6,    7,    8,    9},
      {  2, 2.2f, 2.4f, 2.6f, 2.9f, 3.2f, 3.6f, 4.2f},
      {  0,    0,    0,    0,    1,    1,    1,    1},
      { 20,   21,   22,   24,   26,   28,   31,   35},
      {400,  380,  360,  340,  320,  300,  270,  240},
      { 36,   34,   32,   30,   27,   24,   20,   16},
      { 24,   27,   30,   33,   36,   40,   45,   50},
      {260,  240,  200,  200,  180,  160,  140,  120},
      {  4,    5,    6,    7,    8,    9,   10,   11},
      {  5,    5,    6,    6,    7,    8,    9,   10},
      { 50,   55,   60,   65,   70,   75,   80,   90},
      {150,  140,  130,  120,  115,  110,  105,  100},
  });
  static constexpr std::array script{
      entrance(),
      leg({1, 2.5f}, 100, 100, Digging),
      leg({1, 2.5f}, 100, 100, Digging),
  };
  // clang-format on

 public:
  tesabu() : Boss({"bosses/tesabu/figure", diff, script, {{{Digging}, {standing}, {standing}}}}) {}

 private:
  void phase0() override {
    fireDrills();
    fireCogs();
  }

  void phase1() override {
    sendWheels();
    fireRing();
    if (timerFires(1, tuned(PinInterval))) {
      se(Sfx::Pin);
      firePin(60, 1);
    }
    countLockDown();
  }

  void phase2() override {
    if (flg2)
      dropBlock();
    else
      warnOfBlocks();
    countLockDown();
  }

  void fireDrills() {
    if (!timerFires(0, tuned(DrillInterval))) return;
    se(Sfx::Volley);
    const int pairs = tunedInt(DrillPairs);
    const float speed = 2.6f + 0.15f * tier();
    for (int pair = 0; pair < pairs; ++pair) {
      const float slant = 45.f * (pair + 1) / (pairs + 1) + 67.5f;
      const double turn = 150.0 * (pairs - pair + 1) / (pairs + 1);
      CreateShot(drill, {.speed = speed, .angle = slant - 90, .scale = 2, .blank = turn - 180});
      CreateShot(drill, {.speed = speed, .angle = -90 - slant, .scale = 2, .blank = -turn});
    }
  }

  void fireCogs() {
    if (!timerFires(1, tuned(CogInterval))) return;
    const int pairs = tunedInt(CogPairs);
    for (int pair = 0; pair < pairs; ++pair) {
      const float slant = 90.f * (pair + 1) / (pairs + 1) + 90;
      CreateShot(cog, {.strength = 1, .speed = 2, .angle = slant - 90, .blank = tesabu1::clockwise});
      CreateShot(cog, {.strength = 1, .speed = 2, .angle = -90 - slant});
    }
  }

  void sendWheels() {
    if (!flg) num4 -= frameStep();
    if (num4 >= 1 || !sendsOnce(flg)) return;
    se(Sfx::Whoosh);
    sendWheel(brassWheel, 1, 1.1f * tuned(WheelSpeed), 45);
    if (tuned(SecondWheel) > 0) sendWheel(tealWheel, -1, tuned(WheelSpeed), 225);
  }

  void sendWheel(const BulletTemplate& wheel, float side, float speed, float angle) {
    CreateShot(wheel, {.strength = 4,
                       .from = Vec2{X + side, Y - 0.3f},
                       .speed = speed,
                       .angle = angle,
                       .scale = 0.45f,
                       .blank = tuned(SparkDirections)});
  }

  void fireRing() {
    if (!timerFires(0, tuned(RingInterval))) return;
    se(Sfx::Volley);
    for (const float angle : ringOf(tuned(RingSize), aim()))
      CreateShot(ore, {.speed = 1.6f + 0.2f * tier(), .angle = angle, .scale = 0.35f});
  }

  /// Away from the tank's half of the field, at most `steepest` degrees below the level.
  void firePin(float steepest, float scale) {
    const float dip = randomFloat(0, steepest);
    CreateShot(pin, {.strength = 2, .speed = 5, .angle = ps.tankX < 0 ? -dip : dip - 180, .scale = scale});
  }

  void warnOfBlocks() {
    if (!timersReady({1})) return;
    num6 = ps.tankX;
    for (int i = 0; i < tunedInt(PinsPerBand); ++i) firePin(75, 0.9f);
    spawnAt<EffectDanger>({num6, 3}).setparam(400, 0.5f + 0.1f * tier(), num6, 3);
    se(Sfx::Pin);
    se(Sfx::Warning);
    delay[0] = tuned(WarningTime);
    flg2 = true;
  }

  void dropBlock() {
    if (!timersReady({0})) return;
    se(Sfx::Volley);
    CreateShot(block, {.strength = 5,
                       .from = Vec2{num6, 5},
                       .speed = 10,
                       .angle = 270,
                       .scale = 1.2f,
                       .blank = tuned(DebrisPerBlock)});
    if (num5 < tunedInt(FurtherBlocks)) {
      delay[0] = 9;
      ++num5;
    } else {
      num5 = 0;
      delay[1] = tuned(BandInterval);
      flg2 = false;
    }
  }

  static void countLockDown() {
    if (float& lock = ps.S_permission[Lock::Movement]; lock > 0) lock -= frameStep();
  }

  float num4 = 10;    // Frames until the wheels.
  int num5 = 0;       // Blocks dropped for the current band.
  float num6 = 0;     // The x of that band.
  bool flg = false;   // The wheels have been sent.
  bool flg2 = false;  // A band has been placed, and its blocks are still to come.
};

}  // namespace

BossTemplate bosses::tesabuTemplate() { return {BossId::tesabu, makeEnemy<tesabu>, "bosses/tesabu/"}; }

}  // namespace pelka
