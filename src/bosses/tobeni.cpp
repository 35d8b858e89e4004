// トベニ, the lighthouse beetle: buoys on their rounds, light that falls on marks, and the great lamp.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/boss_laser.h"
#include "bosses/shared/laser_caller.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// Lies almost still, spinning, and then gathers speed.
class tobeni1 : public basis {
  void fly() override {
    count += frameStep();
    if (count > 80 && Speed() < 2) SetVelocity(Direction(), Speed() + frameTime());
    Angle += 4;
    outofrange(2);
  }
};

constexpr BulletTemplate wake =
    small({.make = make<tobeni1>, .sprite = "bullets/flake_blue", .scale = 0.7f, .across = 0.25f});
constexpr BulletTemplate flare = small({.sprite = "bullets/petal_red"});
constexpr BulletTemplate strike = straightLaser("bosses/tobeni/strike", 0.4f);

/// A buoy that flies one orbit through the boss, leaving a wake, and fires flares on its way back.
/// Its blank is three groups of three digits: `shotint`, `ltime` and `scount`.
class tobeni0 : public basis {
  void setUp() override {
    basis::setUp();
    scount = toInt(blank) % 1000;
    ltime = toInt(blank / 1000) % 1000;
    shotint = toInt(blank / 1'000'000);
    countf = static_cast<float>(scount);
    sRange = randomFloat(2.6f, 3.5f);
    centre = position() - polar(countf, sRange);
  }

  void fly() override {
    count += frameStep();
    countf += 360 / static_cast<float>(ltime) * frameStep();
    setPosition(centre + polar(countf, sRange));
    leaveWake();
    const int age = toInt(count);
    if (age >= ltime / 2 && Util::GetPar(static_cast<float>(20 - shotint) * 0.5f)) fireFlare();
    if (age >= ltime) destroy();
  }

  void leaveWake() {
    num2 += frameStep();
    if (num2 <= static_cast<float>(shotint)) return;
    num2 -= static_cast<float>(shotint);
    CreateShot(wake, {.speed = 0.02f, .angle = countf, .scale = 0.7f});
  }

  void fireFlare() {
    se(Sfx::Twinkle);
    const float direction =
        Util::GetPar(20) ? angleOf(centre - position()) : countf + 180 + randomFloat(-90, 90);
    CreateShot(flare, {.speed = 1.2f, .angle = direction});
  }

  int scount = 0;    // The angle at which its orbit begins.
  int ltime = 0;     // Frames that the orbit takes.
  int shotint = 0;   // Frames between the bullets of its wake.
  float countf = 0;  // Its angle on the orbit.
  float num2 = 0;    // Frames since the last bullet of its wake.
  float sRange = 0;  // The orbit's radius.
  Vec2 centre;
};

/// A mark on the road, on which light falls. Its blank is the x where it lands.
class tobeni2 : public LaserCaller {
 public:
  tobeni2() : LaserCaller({.pull = 0.08f, .endsAt = 60, .pace = 0.75f}) {}

 private:
  void setUp() override {
    basis::setUp();
    wsVector = {static_cast<float>(blank), -2.3f};
  }

  /// The later the stage, the more often and the further the light slants.
  void callLaser() override {
    const auto stage = static_cast<float>(ps.S_stageNumber);
    float tilt = -180;
    if (Util::GetPar(0.004f * stage + 1))
      tilt = std::min(randomFloat(0, 0.005f * stage), 60.f) - 180 - 0.0025f * stage;
    fireLaser(strike, tilt);
  }
};

/// The great lamp's beam, which turns after the tank. Its blank is 100 × `timecount` + 10 × `maxspeed`.
class tobeni3 : public BossLaser {
  void unpackBlank() override {
    timecount = toInt(blank / 100);
    maxspeed = static_cast<float>(std::fmod(blank, 100) / 10);
    maxwidth = 1.5f;
  }

  void ignite() override {
    se(Sfx::Thunder);
    Util::doShake(3);
  }

  void turn() override {
    const float error = std::clamp(aimFrom(bossPoint()) - angle, -60.f, 60.f);
    angle += error * eagerness(std::abs(error)) / 80 * maxspeed;
  }

  /// It eases off as it closes in.
  static float eagerness(float degreesOff) {
    if (degreesOff < 15) return 0.2f;
    if (degreesOff < 20) return 0.4f;
    return degreesOff < 35 ? 0.7f : 1;
  }

  void setHarmful(bool harmful) override {
    tag = harmful ? Tag::Heavy : Tag::Harmless;
    opacity = harmful ? 1 : 0.5f;
  }

  float maxspeed = 0;  // Its rate of turning.
};

constexpr BulletTemplate buoy{.make = make<tobeni0>,
                              .sprite = "bosses/tobeni/buoy",
                              .size = {0.7f, 0.7f},
                              .contact = Circle{0.26f},
                              .tag = Tag::Heavy};
constexpr BulletTemplate mark{.make = make<tobeni2>,
                              .sprite = "bosses/tobeni/mark",
                              .size = {1.5f, 1.5f},
                              .tag = Tag::Harmless,
                              .order = Layer::Objects};
constexpr BulletTemplate beam{.make = make<tobeni3>,
                              .sprite = "bosses/tobeni/beam",
                              .size = {BossLaser::beamLength, 0.7f},
                              .contact = Box{{BossLaser::beamLength, 0.56f}},
                              .order = Layer::Objects,
                              .flashes = false};
constexpr BulletTemplate glint = small({.sprite = "bullets/petal_green", .scale = 0.6f});
constexpr BulletTemplate portLight = small({.sprite = "bullets/orb_red", .scale = 0.9f, .across = 0.26f});
constexpr BulletTemplate starboardLight =
    small({.sprite = "bullets/orb_green", .scale = 0.9f, .across = 0.26f});

class tobeni : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    Buoys,
    WakeInterval,
    OrbitFrames,
    FanInterval,
    MarkSpacing,
    WavePause,
    MarksPerWave,
    BeamPause,
    BeamFrames,
    BeamTurnRate,
    RingSize,
    RingInterval,
  };
  enum Label { Perched = 1 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  4,   5,   5,   6,   6,   7,   8,   9},
      { 10,   9,   8,   7,   6,   5,   4,   4},
      {320, 310, 300, 290, 280, 270, 260, 240},
      { 25,  23,  21,  19,  17,  15,  12,   9},
      { 16,  14,  12,  11,  10,   9,   7,   5},
      {120, 100,  80,  70,  60,  50,  40,  35},
      {  5,   5,   6,   6,   7,   7,   8,   9},
      {180, 170, 160, 150, 140, 130, 120, 100},
      {240, 250, 260, 270, 280, 300, 320, 350},
      { 10,  11,  12,  13,  14,  15,  16,  18},
      {  6,   7,   7,   8,   8,   9,   9,  10},
      { 15,  13,  12,  11,  10,   9,   8,   7},
  });
  // clang-format on
  static constexpr std::array script{entrance(), leg({0, 3}, 100, 100, Perched)};

 public:
  tobeni() : Boss({"bosses/tobeni/figure", diff, script, {{{Perched}, {Perched}, {Perched}}}}) {}

 private:
  void phase0() override {
    if (timerFires(0, tuned(OrbitFrames) - 15 * tier() + 120)) launchBuoys();
  }

  void phase1() override {
    if (timerFires(0, tuned(FanInterval))) fireFan();
    if (timersReady({1})) advanceWave();
  }

  void phase2() override {
    if (timerFires(0, tuned(BeamPause) + tuned(BeamFrames))) lightBeam();
    if (timerFires(1, tuned(RingInterval))) fireRings();
  }

  void launchBuoys() {
    se(Sfx::Whoosh);
    const int buoys = tunedInt(Buoys);
    for (int i = 0; i < buoys; ++i) {
      const int start = 360 * i / buoys + idelay;
      CreateShot(buoy, {.strength = 4,
                        .angle = -90,
                        .scale = 1 - 0.03f * tier(),
                        .blank = tunedInt(WakeInterval) * 1e6 + tunedInt(OrbitFrames) * 1e3 + start});
    }
    idelay = (idelay + 60 / buoys) % 360;
  }

  void fireFan() {
    num3 = !num3;
    const float spread = num3 ? 60 : 90;
    const int gaps = lv / 2 * 2 + (num3 ? 1 : 2);
    for (const float angle : Angles{aim() - spread / 2, spread / static_cast<float>(gaps), gaps + 1})
      CreateShot(glint, {.speed = 1.2f + 0.07f * tier(), .angle = angle, .scale = 0.6f});
  }

  void advanceWave() {
    if (num2 > tunedInt(MarkSpacing))
      dropMark();
    else
      ++num2;
    if (num < tunedInt(MarksPerWave)) return;
    num = 0;
    delay[1] = tuned(WavePause);
  }

  void dropMark() {
    se(Sfx::Summon);
    const float gaps = tuned(MarksPerWave) - 1;
    const float x = 12 * static_cast<float>(num) / gaps - 6 + randomFloat(-3 / gaps, 6 / gaps);
    CreateShot(mark, {.strength = 4, .speed = 0.01f, .angle = -90, .scale = 0.6f, .blank = x});
    ++num;
    num2 = 1;
  }

  void lightBeam() {
    CreateShot(beam, {.strength = 5,
                      .angle = aim(),
                      .scale = 0,
                      .blank = tunedInt(BeamFrames) * 100.0 + tunedInt(BeamTurnRate)});
    delay[1] += tuned(BeamPause);  // No rings while the beam forms.
  }

  void fireRings() {
    se(Sfx::Volley);
    const float scale = 0.9f - 0.02f * tier();
    for (const float angle : ringOf(tuned(RingSize), static_cast<float>(num))) {
      const Vec2 from = onRing(angle, 0.06f * static_cast<float>(num2));
      CreateShot(flg ? portLight : starboardLight,
                 {.from = from, .speed = 0.4f + 0.03f * tier(), .angle = angle, .scale = scale});
      CreateShot(flg ? starboardLight : portLight, {.from = from,
                                                    .speed = 1 + 0.05f * tier(),
                                                    .angle = 360 - std::fmod(angle, 360.f),
                                                    .scale = scale});
    }
    num = (num + 6) % 360;
    flg = !flg;
  }

  int idelay = 0;     // The turn of the buoys' start angles.
  int num = 0;        // Marks dropped in this wave; in the last phase, the turn of the rings.
  int num2 = 0;       // Frames since the last mark; in the last phase, how far out the rings begin.
  bool num3 = false;  // The last fan was a narrow one.
  bool flg = false;   // The slow ring is the red one.
};

}  // namespace

BossTemplate bosses::tobeniTemplate() { return {BossId::tobeni, makeEnemy<tobeni>, "bosses/tobeni/"}; }

}  // namespace pelka
