// ベトラ, the scissor mantis: four paper cuts in turn, a wheel of sixteen blades, and a rain of confetti.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/shared/rain.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// A blade that circles the boss, and cuts only at the end of each cycle. Its blank is
/// cycle × 10000 + reversed × 1000 + eighths of a turn × 100 + length.
class betora0 : public basis {
  // The harmless part is what remains of the cycle: 160 frames leave 59, so a cycle must be longer
  // than 101 to give any warning.
  static constexpr int harmfulFrames = 101;
  static constexpr float harmlessOpacity = 0.7f;

  void setUp() override {
    basis::setUp();
    // A cycle of 160, reversed, with 3 eighths and length 2 arrives as 1601302: delay 160, vector
    // true, count 135, ScaleY 2. The cycle must be a whole number, or its fraction would spill
    // into the digits below.
    const int digits = toInt(blank);
    delay = digits / 10000;
    vector = digits / 1000 % 10 == 1;
    count = static_cast<float>(digits / 100 % 10 * 45);
    // Taken from blank itself, because lengths such as 1.2 have a fraction. Set-up runs after
    // CreateShot, so this and setEdge replace the scale given there.
    ScaleY = static_cast<float>(std::fmod(blank, 100));
    setEdge(false, 0.15f);
  }

  void fly() override {
    count += 6 * frameStep();
    count2 += frameStep();
    // The centre lies half a length beyond 0.7, so the inner end stays 0.7 from the boss at every
    // length: length 2 reaches from 0.7 to 2.7.
    setPosition(bossPoint() + polar(vector ? -count : count, 0.5f * ScaleY + 0.7f));
    // Keeps the blade along the radius in both directions of turning.
    Angle = vector ? 360 - std::fmod(count + 90, 360.f) : count + 90;

    const auto cycle = static_cast<float>(delay);
    if (firstTime(stepflg1, count2 >= cycle - harmfulFrames)) setEdge(true, 0.4f);
    if (count2 >= cycle) {
      stepflg1 = false;
      // Subtracting instead of zeroing carries the overshoot into the next cycle, so uneven frame
      // steps do not stretch the rhythm.
      count2 -= cycle;
      setEdge(false, 0.1f);
    }
  }

  void setEdge(bool harmful, float width) {
    collider.enabled = harmful;
    opacity = harmful ? 1 : harmlessOpacity;
    ScaleX = width;
  }

  int delay = 0;        // The frames of a cycle.
  bool vector = false;  // It circles clockwise; `count` is how far it has turned, in degrees.
  float count2 = 0;     // Frames into the cycle.
};

constexpr BulletTemplate snippet(std::string_view sprite, float scale, float across = 0.25f) {
  return small({.sprite = sprite, .scale = scale, .across = across});
}

constexpr BulletTemplate redPetal = snippet("bullets/petal_red", 0.4f, 0.27f);
constexpr BulletTemplate bluePetal = snippet("bullets/petal_blue", 0.4f, 0.27f);
constexpr BulletTemplate violetPetal = snippet("bullets/petal_violet", 0.4f, 0.27f);
constexpr BulletTemplate doily = snippet("bullets/flake_yellow", 0.3f, 0.23f);
constexpr BulletTemplate needle = snippet("bullets/needle_green", 0.5f, 0.3f);
constexpr Rain confetti{.aimed = snippet("bullets/shard_orange", Rain::dropScale),
                        .falling = snippet("bullets/shard_green", Rain::dropScale, 0.22f)};
constexpr BulletTemplate blade{.make = make<betora0>,
                               .sprite = "bosses/betora/blade",
                               .size = {0.9f, 1},
                               .contact = Box{{0.5f, 0.9f}},
                               .tag = Tag::Heavy,
                               .order = Layer::Objects,
                               .flashes = false};

// Each phase method runs once per attacking frame and decides by a timer, a flag or chance whether
// to fire. All three phases use timer 0 for their volleys.
class betora : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    RingInterval,
    RingDensity,
    BladeCycle,
    BladeLength,
    RainChance,
    AttackInterval,
    Lines,
    SprayChance,
    FanSize,
    SpiralRings,
    TripleRingSize
  };
  enum Label { Hopping = 2, Swinging = 3, Pacing = 4 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  12,   12,   11,   11,  10,    9,    8,    7},
      {   8,    9,   10,   12,  14,   16,   18,   20},
      { 180,  175,  170,  165, 160,  155,  150,  145},
      {1.2f, 1.4f, 1.6f, 1.8f,   2, 2.2f, 2.4f, 2.7f},
      {  12,   15,   20,   25,  32,   42,   55,   75},
      { 160,  150,  140,  130, 120,  110,  100,   80},
      {   1,    1,    3,    3,   3,    5,    5,    7},
      {  25,   30,   36,   43,  51,   60,   75,  100},
      {   6,    7,    8,    9,  10,   11,   12,   14},
      {  12,   13,   14,   15,  16,   18,   20,   24},
      {  48,   50,   53,   57,  62,   68,   75,   85},
  });
  static constexpr std::array script{
      entrance(),
      leg({ 0,    2},  40, 300, Hopping),
      leg({ 2, 1.5f},  40, 300, Hopping),
      leg({ 0,    1},  40, 300, Hopping),
      leg({-2, 1.5f},  40, 300, Hopping),
      MoveRow{{ 3.5f, -0.4f}, {0, 5.4f}, {-3.5f, -0.4f}, 250, 100, 0, Swinging},
      MoveRow{{-3.5f, -0.4f}, {0, 5.4f}, { 3.5f, -0.4f}, 250, 100, 0, Swinging},
      leg({ 1,    2}, 120,  50, Pacing),
      leg({-1,    2}, 120,  50, Pacing),
      leg({ 3,    2}, 120,  50, Pacing),
      leg({-3,    2}, 150,  50, Pacing),
  };
  // clang-format on

 public:
  betora() : Boss({"bosses/betora/figure", diff, script, {{{Hopping}, {Swinging}, {Pacing}}}}) {}

 private:
  void phase0() override {
    if (!timerFires(0, tuned(AttackInterval))) return;
    movedelay = 25 - 2 * tier();
    se(Sfx::Volley);
    // num1 steps through this list and wraps after the fourth, so the order here is the order of
    // the attacks.
    constexpr std::array attacks{&betora::fireFans, &betora::fireTripleRing, &betora::spray,
                                 &betora::fireSpirals};
    (this->*attacks[num1])();
    num1 = (num1 + 1) % attacks.size();
  }

  void phase1() override {
    if (sendsOnce(flg2)) sendBlades();
    fireGappedRing();
  }

  void phase2() override {
    confetti.fall(*this, tuned(RainChance));
    fireLines();
  }

  /// So many streams, spread about the aim.
  [[nodiscard]] Angles fan(int streams) const {
    // With 6 streams at tier 0 the step is 8 and the offsets run from -24 to 16, so one goes
    // straight at the tank. With 3 streams they are -24, -8 and 8, which straddle it.
    return {aim() - 24 - tier(), (2 * tier() + 48) / static_cast<float>(streams), streams};
  }

  void fireFans() {
    // The aim is taken now for all the volleys, so the delayed ones still head for where the tank
    // was.
    for (int j = 0; j < lv + 15; ++j)
      for (const float angle : fan(tunedInt(FanSize)))
        CreateShotD(0.18f * j - 0.015f * tier(), needle,
                    {.speed = 2 + 0.1f * tier(), .angle = angle, .scale = 0.5f});
    for (int j = 0; j < lv / 2 + 10; ++j)
      for (const float angle : fan(3))
        CreateShotD(0.24f * j - 0.02f * tier(), redPetal,
                    {.speed = 1.6f + 0.08f * tier(), .angle = angle, .scale = 0.4f});
  }

  void fireTripleRing() {
    for (int i = 0; i < 3; ++i) {
      const bool middle = i == 1;
      for (const float angle : ringOf(tuned(TripleRingSize)))
        CreateShotD(0.4f * i, middle ? bluePetal : doily,
                    {.speed = 1.2f + 0.1f * tier(), .angle = angle, .scale = middle ? 0.4f : 0.3f});
    }
    // Comes after timerFires has dealt with the timer, so this value stands: 112 for an interval
    // of 160.
    delay[0] = std::trunc(0.7f * tuned(AttackInterval));
  }

  void spray() {
    constexpr std::array kinds{std::pair{&bluePetal, 0.4f}, std::pair{&doily, 0.3f},
                               std::pair{&needle, 0.4f}};
    for (int j = 0; j < 4 * lv + 60; ++j)
      for (int attempt = 0; attempt < 5; ++attempt) {
        // Each of the five attempts is drawn separately, so one moment sends none to five bullets.
        // With lv 0 there are 60 moments, the last after 1.77 seconds.
        if (!Util::GetPar(tuned(SprayChance))) continue;
        const auto [kind, scale] = randomOf(kinds);
        const float angle = randomFloat(aim() - 20 - tier(), aim() + 20 + tier());
        CreateShotD(0.03f * j, *kind,
                    {.speed = 0.5f + randomFloat(0, 1.2f) + 0.15f * tier(), .angle = angle, .scale = scale});
      }
  }

  void fireSpirals() {
    const float pace = 0.4f + 0.1f * tier();
    // Each ring is turned 4 degrees further and is faster than the one before, which bends the
    // eight arms. num2 and num3 keep their values between attacks: 12 rings turn 48 degrees, so
    // the next spiral starts 3 degrees off the old arms.
    for (int n = 0; n < tunedInt(SpiralRings); ++n) {
      for (const float angle : ring(static_cast<float>(num2), 45))
        CreateShotD(0.02f * n, redPetal, {.speed = (0.9f + 0.1f * n) * pace, .angle = angle, .scale = 0.35f});
      for (const float angle : ring(static_cast<float>(num3), 45))
        CreateShotD(0.02f * n + 0.4f, bluePetal,
                    {.speed = (1 + 0.1f * n) * pace, .angle = angle, .scale = 0.35f});
      num2 += 4;
      num3 -= 4;
    }
  }

  void sendBlades() {
    // One blade starts at i × 45 degrees and its reversed twin at minus that angle, so each of the
    // eight places gets one blade of either direction.
    for (int i = 0; i < 8; ++i)
      for (const int reversed : {0, 1})
        CreateShot(blade,
                   {.strength = 4,
                    .angle = 45.f * i,
                    .scale = 0.4f,
                    .blank = 10000. * tuned(BladeCycle) + 1000 * reversed + 100 * i + tuned(BladeLength)});
  }

  void fireGappedRing() {
    if (!timerFires(0, tuned(RingInterval))) return;
    se(Sfx::Volley);
    const float step = 150 / tuned(RingDensity);
    const Angles first = arc(num, 120 + 5 * tier(), step);
    // With num 0, a density of 8 and tier 0, the step is 18.75. The first arc has 7 bullets, from
    // 0 to 112.5; the second resumes at 7 × 18.75 + 60 = 191.25 and ends at 285. That leaves gaps
    // of 78.75 and 75 degrees.
    const float resumesAt = step * static_cast<float>(first.count) + 60 - 5 * tier();
    const Angles second = arc(num + resumesAt, 300 + 5 * tier() - resumesAt, step);
    for (const auto& [kind, angles] : {std::pair{&redPetal, first}, {&bluePetal, second}})
      for (const float angle : angles)
        CreateShot(*kind, {.speed = 1.5f + 0.1f * tier(), .angle = angle, .scale = 0.4f});
    // Moves the gaps on by 15 degrees a volley at tier 0, and by less at higher tiers.
    num = std::fmod(num + 15 - tier(), 360.f);
  }

  void fireLines() {
    if (!timerFires(0, tuned(AttackInterval))) return;
    se(Sfx::Volley);
    fireLine(redPetal, 0);
    for (const float side : {1.f, -1.f}) {
      // Each threshold adds a line on both sides, so the table's 1, 3, 5 and 7 give just as many
      // lines.
      if (tuned(Lines) >= 3) fireLine(bluePetal, side * 30);
      if (tuned(Lines) >= 5) fireLine(bluePetal, side * 50);
      if (tuned(Lines) >= 6) fireLine(violetPetal, side * 65);
    }
  }

  void fireLine(const BulletTemplate& kind, float offAim) {
    // All leave at once in one direction, and their speeds alone string them out: at lv 0 and tier
    // 0, 25 bullets from 0.2 to 2.6. A higher lv means fewer bullets.
    for (int j = 0; j < 25 - lv; ++j)
      CreateShot(kind,
                 {.speed = (0.2f + 0.1f * j) * (1 + 0.1f * tier()), .angle = aim() + offAim, .scale = 0.4f});
  }

  float num = 0;           // The turn of the gapped ring.
  std::size_t num1 = 0;    // The next of the first phase's attacks.
  int num2 = 0, num3 = 0;  // The turns of the two spirals.
  bool flg2 = false;       // The blades have been sent.
};

}  // namespace

BossTemplate bosses::betoraTemplate() { return {BossId::betora, makeEnemy<betora>, "bosses/betora/"}; }

}  // namespace pelka
