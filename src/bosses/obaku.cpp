// おばく, the submarine catfish: a curtain of rain, geysers in a turning tide, and homing torpedoes.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/doruki1.h"
#include "bosses/shared/sabune1.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

constexpr BulletTemplate raindrop = small({.sprite = "bullets/drop_blue", .scale = 0.36f, .across = 0.23f});
constexpr BulletTemplate droplet =
    small({.make = make<sabune1>, .sprite = "bullets/orb_blue", .scale = 0.32f, .across = 0.2f});
constexpr BulletTemplate spark = small({.sprite = "bullets/orb_orange", .scale = 0.5f, .across = 0.2f});

/// A geyser. It rises from far below the field and leaves a droplet every so many frames, as its blank says.
class obaku0 : public basis {
  void fly() override {
    count += frameStep();
    if (count >= blank) {
      count -= static_cast<float>(blank);
      const float direction = -90 + randomFloat(-25, 25);
      CreateShot(droplet, {.speed = 0.01f, .angle = direction, .scale = 0.32f, .blank = direction});
    }
    // There is no limit below: on a wide screen it would take the deepest geysers before they had risen.
    outofrange({{range.min.x - 4, Y}, range.max + Vec2{4, 2}});
  }
};

/// A wave that shows the current, whose push per frame is its blank.
class obaku1 : public basis {
  void setUp() override {
    basis::setUp();
    color = {.a = 0};
    dl = randomFloat(0, 0.2f);
    VX = VY = 0;
    if (blank < 0) ScaleX = -ScaleX;  // The crest breaks the way it runs.
  }

  void fly() override {
    count += frameStep();
    if (count <= 10 * dl) return;
    if (color.a < 1) color.a += 0.05f;
    X += static_cast<float>(blank) * (1 - dl);
    if (count > 10 * dl + 50) color.a -= 0.1f;
    if (count > 10 * dl + 70) destroy();
  }

  float dl = 0;  // How much it lags behind the current, in its start and its speed.
};

/// The torpedo. It homes on the tank, slows under fire, and bursts when it touches the tank or is shot down.
class obaku2 : public basis {
 public:
  static double pack(int resist, int ways, int power, int turn) {
    return resist * 1e6 + ways * 1e3 + power * 100 + turn;
  }

  void takeShot() override {
    if (ps.S_attr != BattleState::Boss) return basis::takeShot();
    slowpoint += knockbackFactor();
    if (hp <= 0) bombClash();
  }

  void touchTank() override { bombClash(); }

 private:
  void setUp() override {
    basis::setUp();
    const int packed = toInt(blank);
    hitresist = static_cast<float>(toInt(blank / 100'000)) / 10;
    maxangle = static_cast<float>(packed % 100);
    bombway = packed / 1000 % 100;
    bombpower = packed / 100 % 10;
    destroyAfter(30);
  }

  void fly() override {
    count += frameStep();
    if (slowpoint > 0 && Util::GetPar(5)) slowpoint = std::max(slowpoint - hitresist, 0.f);
    const float downSpeed = 1 / (1 + slowpoint / (25 * hitresist));
    stepflg1 = !stepflg1;
    if (stepflg1 && Y < 1.7f) steer();
    SetVelocity(Angle + 90, speed * downSpeed);
    if (count >= 4) {
      count -= 4;
      trailSparks();
    }
  }

  /// It never turns across 0°, its nose straight up, even where that is the shorter way.
  void steer() {
    const float rotation = withinTurn(Angle), bearing = withinTurn(aim()), turn = maxangle * 0.1f;
    if (rotation > withinTurn(bearing + turn + 270))
      Angle = rotation - turn;
    else if (rotation < withinTurn(bearing - turn + 270))
      Angle = rotation + turn;
    else
      Angle = bearing - 90;
  }

  static float withinTurn(float degrees) { return std::fmod(degrees < 0 ? degrees + 360 : degrees, 360.f); }

  void trailSparks() {
    const float astern = Angle + 270;
    for (int i = 0; i < 6; ++i)
      if (Util::GetPar(static_cast<float>(bombway * bombpower) * 0.5f))
        CreateShot(spark, {.from = onRing(astern, 1.4f),
                           .speed = randomFloat(0.5f, 0.8f),
                           .angle = astern + randomFloat(-25, 25),
                           .scale = 0.5f});
  }

  void bombClash() {
    if (std::exchange(bombflg, true)) return;
    const auto ways = static_cast<float>(bombway);
    Util::doShake(3);
    CreateShot(bombBlast, {.strength = 3, .scale = 1.8f + 0.1f * ways});
    collider.enabled = false;
    for (const float arm : ringOf(ways))
      for (int j = 0; j < 2 * bombpower; ++j) {
        const auto along = static_cast<float>(j);
        CreateShot(spark, {.speed = 0.6f + 0.12f * along, .angle = arm + 6 * along, .scale = 0.5f});
      }
    destroy();
    createEffect();
  }

  float hitresist = 0;   // 25 times as many slow points halve its speed; it sheds this many at a time.
  float maxangle = 0;    // Tenths of a degree that it turns at a time.
  int bombway = 0;       // Arms of its burst.
  int bombpower = 0;     // Half the sparks in each arm.
  float slowpoint = 0;   // Gathered from the player's hits.
  bool bombflg = false;  // It has burst.
};

/// A satellite. It hops about the boss until it is shot down, and is clearest just before each hop.
class obaku3 : public basis {
  void setUp() override {
    basis::setUp();
    color = {.a = 0};
    VX = VY = 0;
    Angle = 0;  // A fish swims upright.
  }

  void fly() override {
    count += frameStep();
    delay -= frameStep();
    if (delay < 0) {
      delay = randomFloat(40, 80);
      const float direction = randomFloat(0, 360);
      move = bossPoint() + polar(direction, randomFloat(0.1f, 2.4f));
    }
    setPosition(lerp(position(), move, 0.02f));
    stepflg1 = !stepflg1;
    if (count <= 20)
      color.a += 0.05f;
    else if (stepflg1)
      color.a = 1 - 0.005f * delay;
  }

  float delay = 0;  // Frames to its next hop.
  Vec2 move;        // Where it is heading.
};

constexpr BulletTemplate wave(std::string_view sprite) {
  return {.make = make<obaku1>,
          .sprite = sprite,
          .size = {1.2f, 0.7f},
          .tag = Tag::Harmless,
          .order = Layer::Markers,
          .flashes = false};
}

constexpr BulletTemplate geyser{.make = make<obaku0>,
                                .sprite = "bosses/obaku/geyser",
                                .size = {0.8f, 0.95f},
                                .contact = Circle{0.27f, {0, 0.1f}},
                                .order = Layer::Bullets + 1};
constexpr std::array waves{wave("bosses/obaku/wave_a"), wave("bosses/obaku/wave_b"),
                           wave("bosses/obaku/wave_c")};
constexpr BulletTemplate torpedo{.make = make<obaku2>,
                                 .sprite = "bosses/obaku/torpedo",
                                 .size = {1.2f, 2.8f},
                                 .contact = Box{{0.66f, 2.5f}},
                                 .tag = Tag::Heavy,
                                 .order = Layer::Objects};
constexpr BulletTemplate pufferfish{.make = make<obaku3>,
                                    .sprite = "bosses/obaku/pufferfish",
                                    .size = {0.8f, 0.8f},
                                    .contact = Circle{0.27f},
                                    .order = Layer::Objects,
                                    .flashes = false};

class obaku : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    Drops,
    CurtainInterval,
    Geysers,
    DropletInterval,
    GeyserInterval,
    CurrentFrames,
    CurrentPause,
    CurrentStrength,
    BombInterval,
    BombTurn,
    BombSpeed,
    BombResist,
    BombWays,
    BombPower,
  };
  enum Label { Resting = 1, Cruising = 2 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {     8,      8,      9,      9,     10,     11,     12,    13},
      {    14,     13,     12,     11,     10,      8,      7,     6},
      {     6,      8,      8,     10,     12,     14,     16,    18},
      {     8,      8,      7,      6,      5,      4,      3,     3},
      {   200,    190,    180,    170,    160,    150,    140,   120},
      {    30,     33,     36,     40,     45,     50,     60,    80},
      {   120,    110,    100,     90,     80,     70,     60,    40},
      {0.025f, 0.035f, 0.042f, 0.049f, 0.053f, 0.058f, 0.062f, 0.07f},
      {   750,    650,    560,    480,    420,    380,    340,   300},
      {    10,     12,     15,     20,     28,     40,     55,    80},
      {  0.8f,  0.85f,   0.9f,  0.95f,      1,  1.05f,   1.1f,  1.2f},
      {     4,      6,      8,     12,     18,     27,     40,    60},
      {    10,     11,     12,     13,     15,     17,     20,    24},
      {     5,      5,      6,      6,      7,      7,      8,     9},
  });
  static constexpr std::array script{
      entrance(),
      leg({1, 2.5f}, 100, 100, Resting),
      leg({1, 2.5f}, 100, 100, Resting),
      leg({1,    2}, 100,  50, Cruising),
      leg({0,    2}, 100,  50, Cruising),
      leg({1,    1}, 100,  50, Cruising),
  };
  // clang-format on

 public:
  obaku() : Boss({"bosses/obaku/figure", diff, script, {{{standing}, {Resting}, {Cruising}}}}) {}

 private:
  void phase0() override {
    rain();
    num += flg ? 1 : -1;
    if (num > 300) flg = false;
    if (num < 0) flg = true;
  }

  void phase1() override {
    raiseGeysers();
    if (timersReady({1})) runCurrent();
  }

  void phase2() override {
    if (sendsOnce(flg2))
      for (int i = 0; i < 3 * lv + 4; ++i) CreateShot(pufferfish, {.strength = 3, .scale = 0.85f});
    dropBomb();
  }

  void rain() {
    if (!timerFires(0, tuned(CurtainInterval))) return;
    se(Sfx::Volley);
    const float sway = static_cast<float>(num) / 10;
    const float lean = (sway - 15) * (sway - 15) / 9;
    for (int i = 0; i < tunedInt(Drops); ++i) {
      const float x = -5 + (10 * static_cast<float>(i) + sway - 9) / tuned(Drops) + randomFloat(-0.1f, 0.1f);
      basis& drop =
          CreateShot(raindrop, {.from = Vec2{x, 4.4f},
                                .speed = 0.7f + 0.03f * tier() + randomFloat(0, 0.6f + 0.015f * tier()),
                                .angle = -90 + randomFloat(-22, 22) + lean,
                                .scale = 0.36f});
      drop.Angle += 180;  // Rain falls blunt end first.
    }
  }

  void raiseGeysers() {
    if (!timerFires(0, tuned(GeyserInterval))) return;
    se(Sfx::Volley);
    const int pairs = tunedInt(Geysers) / 2;
    for (int k = 0; k < pairs; ++k) {
      const float apart = (1.8f - 0.18f * tier()) + (1.8f - 0.15f * tier()) * static_cast<float>(k);
      for (const float x : {X + apart, X - apart})
        CreateShot(geyser, {.strength = 3,
                            .from = Vec2{x, static_cast<float>(k - pairs) - 2.3f},
                            .speed = 2 + 0.2f * tier(),
                            .angle = 90,
                            .scale = 0.7f,
                            .blank = tuned(DropletInterval)});
    }
  }

  void runCurrent() {
    const float push = flg ? tuned(CurrentStrength) : -tuned(CurrentStrength);
    if (num % 50 == 1) {
      se(Sfx::Wave);
      rollWaves(-2.3f, 1.2f, push);
      rollWaves(-1.7f, 0.9f, push * 0.7f);
    }
    ps.tankX += push;
    if (++num <= tunedInt(CurrentFrames)) return;

    const bool towardsBoss = ps.bossX >= ps.tankX;
    flg = Util::GetPar(80) ? towardsBoss : !towardsBoss;
    num = 0;
    delay[1] = tuned(CurrentPause);
  }

  void rollWaves(float y, float scale, float push) {
    for (int i = 0; i < 15; ++i)
      CreateShot(
          randomOf(waves),
          {.from = Vec2{1.07f * static_cast<float>(i) - 8, y}, .angle = 90, .scale = scale, .blank = push});
  }

  void dropBomb() {
    if (!timerFires(0, tuned(BombInterval))) return;
    se(Sfx::Launch);
    CreateShot(torpedo, {.strength = 4,
                         .from = Vec2{ps.tankX, 5},
                         .speed = tuned(BombSpeed),
                         .angle = -90,
                         .blank = obaku2::pack(tunedInt(BombResist), tunedInt(BombWays), tunedInt(BombPower),
                                               tunedInt(BombTurn))});
  }

  int num = 0;        // The sway of the curtain, and then the frames that a current has run.
  bool flg = true;    // The sway, and then the current, goes to the right.
  bool flg2 = false;  // The satellites have been sent.
};

}  // namespace

BossTemplate bosses::obakuTemplate() { return {BossId::obaku, makeEnemy<obaku>, "bosses/obaku/"}; }

}  // namespace pelka
