// ドルキ, the puppeteer spider: rings of bomb dolls, walls of dolls from the wings, and diving acrobats.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/doruki1.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

constexpr Vec2 bombDollSize{1.4f, 1.4f};

constexpr BulletTemplate cog = small({.sprite = "bullets/gear_green", .scale = 0.5f, .across = 0.25f});
constexpr BulletTemplate sequin = small({.sprite = "bullets/petal_violet", .scale = 0.3f, .across = 0.26f});
constexpr BulletTemplate pin = small({.sprite = "bullets/needle_red", .scale = 2, .across = 0.3f});
constexpr BulletTemplate spangle = small({.sprite = "bullets/star_pink", .scale = 0.4f, .across = 0.24f});

/// A bomb doll. It tumbles out to its place in a ring, drifts while its belly heats up, and blows.
class doruki0 : public basis {
 public:
  /// The blank of doll `i` of a volley. The blast's size is in tenths.
  static double pack(int i, int ringSize, int blastSize, int burstCount) {
    const int ringNumber = i / ringSize;
    return burstCount * 1e6 + blastSize * 1e4 + ringSize * 1000 + ringNumber * 100 + ringSize * 10 +
           i % ringSize;
  }

  doruki0() : sp(add<Sprite>("bosses/doruki/bomb_belly", Layer::Bullets + 1, bombDollSize)) {
    sp.color = {0.45f, 0.37f, 0.3f};
  }

 private:
  void setUp() override {
    basis::setUp();
    const int packed = toInt(blank);
    const auto digit = [packed](int place) { return static_cast<float>(packed / place % 10); };
    num1 = digit(1);
    num2 = digit(10);
    num3 = digit(100);
    num4 = digit(1000);
    bombscale = packed / 10'000 % 100;
    bombway = packed / 1'000'000;

    const float direction = 360 * num1 / num2 + 360 * num3 / (num2 * num4) + (inOddRing() ? 180 / num2 : 0);
    launchStep_ = polar(direction, (2.6f - 0.2f * num4) * num3 + 2.2f) / 50;
  }

  void fly() override {
    count += frameStep();
    if (count < 50) return tumble();
    drift();
    if (count > 50 && count <= 120) heatUp();
    if (firstTime(stepflg1, count >= 130)) blow();
    if (count > 130) spillCog();
    outofrange(4);
  }

  [[nodiscard]] bool inOddRing() const { return toInt(num3) % 2 == 1; }

  void tumble() {
    setPosition(position() + launchStep_ * frameStep());
    Angle += inOddRing() ? -36 : 36;
  }

  void drift() {
    Angle = 0;
    setPosition(onRing(360 * num1 / num2 + 90, 1.2f * (1 + 0.3f * num3) * num5 * frameTime()));
    num5 = std::max(num5 - 0.01f, 0.f);
  }

  void heatUp() {
    sp.color.r += 0.009f;
    sp.color.g += 0.009f;
    sp.color.b += 0.012f;
  }

  void blow() {
    se(Sfx::TankHeavyHit);
    Util::doShake(2);
    CreateShot(bombBlast, {.strength = 4, .scale = 2 + 0.1f * static_cast<float>(bombscale)});
  }

  void spillCog() {
    const float direction = 360 * static_cast<float>(num6) / static_cast<float>(bombway);
    CreateShot(cog, {.speed = 1.6f, .angle = direction, .scale = 0.5f});
    if (++num6 > bombway) destroy();
  }

  Sprite& sp;                // Its belly, dull at first.
  float num1 = 0;            // Its place in its ring.
  float num2 = 0, num4 = 0;  // Dolls to a ring, for the angles and for the radius.
  float num3 = 0;            // Its ring, from 0 in the middle.
  float num5 = 1;            // What is left of its drift.
  int num6 = 0;              // Cogs spilt.
  int bombscale = 0;         // Tenths by which its blast is larger than the least.
  int bombway = 0;           // Cogs to a full turn.
  Vec2 launchStep_;
};

/// A wall doll on its pole. It waits in the wings, lunges in and back, and is proof against shots.
class doruki2 : public basis {
 public:
  /// The pause is a multiple of ten frames.
  static double pack(int row, int pause, int swingFrames, int reach) {
    return row * 1e6 + pause * 1000 + swingFrames * 100 + reach;
  }

  void takeShot() override {}

 private:
  void setUp() override {
    basis::setUp();
    const int packed = toInt(blank);
    num0 = static_cast<float>(packed % 100);
    num1 = static_cast<float>(packed / 100 % 100);
    num2 = static_cast<float>(packed / 10'000 % 100 * 10);
    delay = 2 * static_cast<float>(toInt(blank / 1'000'000));
    sx = X;
    rev = X > 0;
    if (!rev) return;
    delay += (num1 + num2) / 2;
    ScaleX = -ScaleX;
  }

  void fly() override {
    hp = 1'000'000;
    if (delay > 0) {
      delay -= frameStep();
      return;
    }
    count += frameStep();
    if (count <= num2) return;
    const float lunge = sinDeg(agl) * num0 * 0.128f;
    X = rev ? sx - lunge : sx + lunge;
    agl += 180 / num1;
    if (agl > 180) agl = count = 0;
  }

  float num0 = 0;    // Its reach, in hundredths of the view's width.
  float num1 = 0;    // Frames of a lunge, there and back.
  float num2 = 0;    // Frames between lunges.
  float delay = 0;   // Frames before it joins in.
  bool rev = false;  // It stands on the right.
  float sx = 0;      // Where it rests.
  float agl = 0;     // How far the lunge has come, from 0° to 180°.
};

/// An acrobat. It loops three times, then dives at the x that its blank holds and bursts on the road.
class doruki3 : public basis {
  void setUp() override {
    basis::setUp();
    offset_ = randomOffset(0.5f, 0.5f);
    Angle = static_cast<float>(randomInt(0, 360));
  }

  void fly() override {
    if (mhp <= 0) mhp = hp;
    count += 45 * frameTime();
    if (count < 240) loop();
    Angle += 20 * frameStep();
    if (hp < mhp / 5) return burst();
    if (count > 300) setPosition({static_cast<float>(blank) + offset_.x, 4 - 0.2f * (count - 300)});
    if (count > 330) land();
  }

  /// Wide on the way in and on the way out.
  void loop() {
    const float radius = 1.6f + 0.1f * std::max({40 - count, count - 200, 0.f});
    setPosition(offset_ + Vec2{0, 2} + polar(4.5f * count + 90, radius) * Vec2{1.8f, 1});
  }

  void burst() {
    se(Sfx::TankHeavyHit);
    CreateShot(bombBlast, {.strength = 3});
    destroy();
  }

  void land() {
    burst();
    Util::doShake(2);
    for (int i = 0; i < 4; ++i)
      CreateShot(spangle, {.speed = randomFloat(2, 2.4f), .angle = 90 + randomFloat(-25, 25), .scale = 0.4f});
  }

  Vec2 offset_;
  int mhp = 0;  // Its full durability.
};

constexpr BulletTemplate bombDoll{.make = make<doruki0>,
                                  .sprite = "bosses/doruki/bomb_doll",
                                  .size = bombDollSize,
                                  .contact = Circle{0.42f}};
constexpr BulletTemplate wallDoll{.make = make<doruki2>,
                                  .sprite = "bosses/doruki/wall_doll",
                                  .size = {11, 0.48f},
                                  .contact = Box{{10.9f, 0.3f}},
                                  .tag = Tag::Heavy,
                                  .order = Layer::Objects,
                                  .flashes = false};
constexpr BulletTemplate acrobat{
    .make = make<doruki3>, .sprite = "bosses/doruki/acrobat", .size = {1.1f, 1.1f}, .contact = Circle{0.33f}};

class doruki : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    BlastSize,
    RingInterval,
    BurstCount,
    FanPairs,
    FanInterval,
    Pins,
    PinInterval,
    LungeFrames,
    LungeReach,
    LungePause,
    Acrobats,
    WavePause,
  };
  enum Label { Pacing = 2, CentreStage = 3 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,   1},
      { 280,  270,  260,  250,  240,  230,  220, 200},
      {   8,    9,   10,   11,   12,   14,   16,  20},
      {   3,    4,    4,    4,    5,    5,    5,   6},
      {   8,    7,    7,    7,    6,    6,    5,   4},
      {   5,    6,    6,    7,    7,    8,    8,   9},
      {  60,   57,   54,   50,   45,   40,   35,  30},
      {  60,   57,   54,   51,   48,   45,   42,  36},
      {  32,   35,   38,   42,   46,   50,   54,  58},
      { 150,  140,  130,  120,  110,  100,   90,  70},
      {  40,   45,   50,   60,   70,   80,   90, 100},
      { 550,  535,  520,  505,  490,  470,  450, 420},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 1, 2}, 120, 120, Pacing),
      leg({-1, 2}, 120, 120, Pacing),
      leg({ 3, 2}, 120, 120, Pacing),
      leg({-3, 2}, 150, 120, Pacing),
      leg({ 0, 2},  80,  80, CentreStage),
      leg({ 0, 2},  80,  80, CentreStage),
  };
  // clang-format on

 public:
  doruki() : Boss({"bosses/doruki/figure", diff, script, {{{Pacing}, {CentreStage}, {standing}}}}) {}

 private:
  void phase0() override {
    if (!timerFires(0, tuned(RingInterval))) return;
    se(Sfx::EnemyDown);
    const int ringSize = lv / 2 + 6, blastSize = toInt(tuned(BlastSize) * 10);
    for (int i = 0; i < (ringSize - 1) * (ringSize - 2); ++i)
      CreateShot(bombDoll, {.strength = 1,
                            .scale = 0.5f,
                            .blank = doruki0::pack(i, ringSize, blastSize, tunedInt(BurstCount))});
  }

  void phase1() override {
    if (!flg && num4-- <= 0) sendWalls();
    fireFans();
    throwPins();
  }

  void phase2() override {
    if (!timersReady({3})) return;
    const float landing = std::fmod(26 / tuned(Acrobats) * static_cast<float>(num2), 13.f) - 6.5f;
    CreateShot(acrobat, {.strength = 1, .from = Vec2{7, 5}, .scale = 0.55f, .blank = landing});
    if (++num2 < tunedInt(Acrobats)) return;
    num2 = 0;
    delay[3] = tuned(WavePause);
  }

  void sendWalls() {
    se(Sfx::Whoosh);
    for (int row = 0; row < 16; ++row) {
      const float y = 3.6f - 0.4f * static_cast<float>(row);
      const double blank =
          doruki2::pack(row, tunedInt(LungePause), tunedInt(LungeFrames), tunedInt(LungeReach));
      for (const float x : {-11.6f, 11.6f})
        CreateShot(wallDoll, {.strength = 4, .from = Vec2{x, y}, .angle = 90, .blank = blank});
    }
    flg = true;
  }

  void fireFans() {
    if (!timerFires(1, tuned(FanInterval))) return;
    se(Sfx::Volley);
    const int period = 40 - 3 * lv;
    num += num > period ? 1 - period : 1;
    const int swing = num < period / 2 ? num : period - num;
    const int sway = 8 * (swing - (80 - 5 * lv) / 4);
    const Angles fan{static_cast<float>(sway) + 22.5f - 2.5f * tier(), (45 + 5 * tier()) / tuned(FanPairs),
                     tunedInt(FanPairs)};
    for (const float right : fan)
      for (const float angle : {right, 180 - right})
        CreateShot(sequin, {.speed = 2.6f + 0.2f * tier(), .angle = angle, .scale = 0.3f});
  }

  void throwPins() {
    if (!timerFires(2, tuned(PinInterval))) return;
    const float side = Util::GetPar(50) ? -1 : 1;
    const Vec2 muzzle = position() + Vec2{side * randomFloat(2, 5) / 2, 0.3f};
    for (int i = 0; i < tunedInt(Pins); ++i)
      CreateShotD(0.06f * static_cast<float>(i), pin,
                  {.from = muzzle, .speed = 2.4f + 0.2f * tier(), .angle = aimFrom(muzzle), .scale = 2});
  }

  int num = 0;       // The sway of the fans.
  int num2 = 0;      // The next acrobat's place in its wave.
  int num4 = 10;     // Attacking frames before the walls: enough to outlast a phase begun by the drain.
  bool flg = false;  // The walls have been sent.
};

}  // namespace

BossTemplate bosses::dorukiTemplate() { return {BossId::doruki, makeEnemy<doruki>, "bosses/doruki/"}; }

}  // namespace pelka
