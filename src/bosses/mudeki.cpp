// ムデキ, the raccoon-dog junk dealer: a shadow quiz, false coins in a rain of leaves, and a wheel of lasers.

#include "battle/battle_layout.h"
#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "bosses/mudeki_panel.h"
#include "bosses/shared/boss_laser.h"
#include "bosses/shared/rain.h"
#include "core/tables/enemy.h"
#include "platform/scene.h"

namespace pelka {
namespace {

// Also the life that mudeki1 gives itself, so the blast goes just as its fade ends.
constexpr float blastSeconds = 0.6f;
const Animation bursting{{"play",
                          {{0, {.scale = {0.3f, 0.3f}}},
                           {blastSeconds / 2, {}},
                           {blastSeconds, {.scale = {1.2f, 1.2f}, .opacity = 0}, Ease::Linear}}}};

/// An explosion, only for show. It outlasts the bullet clear that the last right answer starts.
class mudeki1 : public basis {
  void setUp() override {
    animator.use(bursting);
    destroyAfter(blastSeconds);
  }
  void step() override {}
};

constexpr auto material = std::to_array<std::string_view>(
    {"bosses/mudeki/junk_kettle", "bosses/mudeki/junk_boot", "bosses/mudeki/junk_can",
     "bosses/mudeki/junk_clock", "bosses/mudeki/junk_bucket", "bosses/mudeki/junk_bottle",
     "bosses/mudeki/junk_pan", "bosses/mudeki/junk_umbrella", "bosses/mudeki/junk_bulb",
     "bosses/mudeki/junk_daruma", "bosses/mudeki/junk_clog", "bosses/mudeki/junk_cup",
     "bosses/mudeki/junk_radio", "bosses/mudeki/junk_wheel", "bosses/mudeki/junk_fishbone",
     "bosses/mudeki/junk_vase"});

/// A piece of junk, which bounces once on the road. With a blank of 1 it spares the tank's last hit point.
class mudeki2 : public basis {
  void setUp() override {
    basis::setUp();
    SetSprite(randomOf(material));
    isDeath = blank == 1;
  }

  void fly() override {
    // The height is tested first, so the bounce is spent on reaching the road and not on the first
    // frame. A fall at 5 rebounds at 2.
    if (Y < -1.9f && std::exchange(bound, false)) {
      Util::doShake(2);
      VY *= -0.4f;
    }
    // The room above is wide because dropJunk() starts pieces as high as 8, and they have to last
    // until they have fallen.
    outofrange({range.min - Vec2{2, 2}, range.max + Vec2{2, 9}});
  }

  bool bound = true;  // It has yet to bounce.
};

/// Fades away unless it is fast.
class mudeki3 : public basis {
  void fly() override {
    count += frameStep();
    // A slow coin holds for 10 frames and then loses 0.05 of its alpha a frame, so a full one is
    // gone after 20 more, as it is destroyed.
    if (Speed() <= 3) {
      if (count > 10) color.a -= 0.05f;
      if (count > 30) destroy();
    }
    outofrange(2);
  }
};

/// A turning laser. Its blank is counter-clockwise × 100000 + `timecount` × 100 + `maxwidth` × 10.
class mudeki4 : public BossLaser {
 public:
  static constexpr double counterClockwise = 100000;

 private:
  // From 118008, the division gives 1180 and its remainder by 1000 a timecount of 180; the
  // remainder by 100 is 8, a maxwidth of 0.8. The time must stay below 1000 and the width below
  // 10, or they spill into the next field.
  void unpackBlank() override {
    timecount = toInt(blank / 100) % 1000;
    maxwidth = static_cast<float>(std::fmod(blank, 100) / 10);
  }
  void ignite() override { Util::doShake(2); }
  // A wider laser turns faster: width 0.8 moves it by about 0.27 a call, width 1.5 by 0.5.
  void turn() override { angle += (blank >= counterClockwise ? maxwidth : -maxwidth) / 3; }
  void setHarmful(bool harmful) override {
    collider.enabled = harmful;
    opacity = harmful ? 1 : 0.5f;
  }
};

/// Spins, slows to a stop, and comes back faster.
class mudeki5 : public basis {
  void setUp() override {
    basis::setUp();
    spd = speed;
  }

  void fly() override {
    SetVelocity(angle, spd);
    // Launched at speed 1, it stops after about 0.56 seconds and reaches its return speed of 2.5
    // after about 1.9. The direction stays the same, so a negative spd brings it back along its
    // own line.
    spd = std::max(spd - 1.8f * frameTime(), -2.5f * speed);
    Angle += 4 * frameStep();
    outofrange(2);
  }

  float spd = 0;  // Along the direction of launch; negative on the way back.
};

constexpr BulletTemplate blast(std::string_view sprite, float across) {
  return {.make = make<mudeki1>,
          .sprite = sprite,
          .size = {across, across},
          .tag = Tag::Harmless,
          .order = Layer::Effects};
}
constexpr BulletTemplate spinner(std::string_view sprite) {
  return small({.make = make<mudeki5>, .sprite = sprite, .scale = 0.8f});
}

constexpr BulletTemplate smallBlast = blast("effects/blast_a", 1.4f);
constexpr BulletTemplate largeBlast = blast("effects/blast_big", 1.6f);
constexpr BulletTemplate junk{.make = make<mudeki2>,
                              .sprite = material[0],
                              .size = {0.24f, 0.24f},
                              .contact = Circle{0.06f},
                              .gravity = 6,
                              .flashes = false};
// The trace of gravity takes the coin that is thrown at the tank past the speed at which the others fade.
constexpr BulletTemplate coin{.make = make<mudeki3>,
                              .sprite = "bosses/mudeki/coin",
                              .size = {1.5f, 1.5f},
                              .contact = Circle{0.65f},
                              .tag = Tag::Heavy,
                              .order = Layer::Objects,
                              .gravity = 0.02f};
constexpr BulletTemplate bead = small({.sprite = "bullets/orb_pink", .scale = 2.5f, .across = 0.24f});
constexpr Rain leaves{.aimed = small({.sprite = "bullets/petal_orange", .scale = Rain::dropScale}),
                      .falling = small({.sprite = "bullets/petal_green", .scale = Rain::dropScale})};
constexpr BulletTemplate laser{.make = make<mudeki4>,
                               .sprite = "bosses/mudeki/laser",
                               .size = {BossLaser::beamLength, 0.6f},
                               .contact = Box{{BossLaser::beamLength - 0.2f, 0.36f}},
                               .tag = Tag::Heavy,
                               .order = Layer::Objects,
                               .flashes = false};
constexpr BulletTemplate redGear = spinner("bullets/gear_red");
constexpr BulletTemplate blueGear = spinner("bullets/gear_blue");

// Both numbers index the name table and the portrait sprites, so a new pair needs entries in each.
constexpr auto question_e =
    std::to_array<Question>({{5, 4}, {53, 51}, {40, 6}, {58, 31}, {8, 22}, {52, 69}, {6, 54}, {22, 8}});

Widget& quizObjectParent() { return *scene().find<Widget>(BattleLayout::bossCanvasPath); }

// These are the folders from which setParam() picks sprites by character id, so that a question
// need not load them in mid-battle.
void prepareQuiz() {
  scene().preload("Sprites/TACH/");
  scene().preload("Sprites/STCH/");
  mudeki0::prepareGlyphs(quizObjectParent(), question_e);
}

// Phase 0 is the quiz and bypasses Boss::runPhase(), which handles the other two. The state is
// split by phase: num, correct and flg serve the quiz, while num2, num3 and flg2 serve the rings
// and lasers of phase 2.
class mudeki : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    AnswerTime,  // In half seconds.
    AnswersNeeded,
    JunkPieces,
    CoinScale,
    SpiralArms,
    RainChance,
    RainFrames,
    VolleyInterval,
    LaserWidth,
    LaserEnd,
    RingSize,
    RingInterval,
    RingsPerLasers,
    PauseAfterLasers
  };
  enum Label { Hosting = 1, Pacing = 2 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {   8,     8,     7,     6,     5,     4,    3,     3},
      {   3,     3,     4,     4,     5,     5,    6,     7},
      {  50,    60,    70,    80,    90,   100,  120,   150},
      {0.5f, 0.53f, 0.56f, 0.59f, 0.62f, 0.65f, 0.7f, 0.75f},
      {  10,    11,    12,    13,    14,    15,   16,    18},
      {  15,    18,    22,    27,    33,    40,   48,    55},
      {  25,    28,    31,    34,    37,    40,   45,    50},
      { 240,   235,   225,   210,   190,   165,  135,   100},
      {0.8f,  0.9f,     1,  1.1f,  1.2f,  1.3f, 1.4f,  1.5f},
      { 180,   190,   200,   205,   210,   215,  220,   225},
      {   8,     8,     9,     9,    10,    11,   12,    14},
      {   7,     7,     6,     6,     5,     5,    4,     3},
      {   6,     6,     7,     7,     8,     8,    9,    10},
      { 240,   230,   225,   220,   215,   210,  205,   200},
  });
  static constexpr std::array script{
      entrance(100, 0),
      leg({ 4, -0.8f},  40, 10, Hosting),
      leg({ 1,  2.5f}, 100, 50, Pacing),
      leg({-1,  2.5f}, 100, 50, Pacing),
      leg({ 0,  2.5f}, 100, 50, Pacing),
  };
  // clang-format on
  static constexpr int openingFrames = 60;  // Of a question, before its time begins to run.
  // phase1() takes this off VolleyInterval to get the mark on timer 0 that starts the rain, so the
  // intervals have to stay above it.
  static constexpr float framesFromVolleyToRain = 50;

 public:
  mudeki() : Boss({"bosses/mudeki/figure", diff, script, {{{Hosting}, {Pacing}, {Pacing}}}}) {}

 private:
  // During the quiz bossInvincible is renewed on each call, and takeBlow() takes hit points off
  // directly. While a bullet clear runs, the question's frame count stands still. The later phases
  // set the volley lock back to 0, which the quiz holds at 2.
  void runPhase(int phase) override {
    if (phase > 0) {
      ps.S_permission[Lock::Volley] = 0;
      Boss::runPhase(phase);
    } else if (!bulletClearRuns()) {
      ps.bossInvincible = 10;
      ps.bossEffectBossfield = false;
      ps.S_permission[Lock::Volley] = 2;
      domove(Hosting);
      phase0();
    }
  }

  // At 8 half seconds answerFrames is 240: the bar first moves at num 61, is then set on every
  // fifth frame, and judge() runs once, at 300. After the panel is destroyed the handle is empty,
  // and the next call opens a new question.
  void phase0() override {
    if (!quizObject) openQuestion();
    const int answerFrames = toInt(30 * tuned(AnswerTime));
    if (++num > openingFrames && num % 5 == 1) {
      quizObject->setTimebar(num - openingFrames, answerFrames);
      quizObject->setSelect();
    }
    if (num == openingFrames + answerFrames) judge();
    if (quizObject->remove) {
      quizObject->destroy();
      // withdraw() has let go of the portraits and the silhouette by now, so they can be unloaded.
      scene().releaseUnusedResources();
    }
  }

  void phase1() override {
    const float rainsAt = tuned(VolleyInterval) - framesFromVolleyToRain;
    // Taken before timerFires() moves timer 0, to catch the one frame in which it passes the mark:
    // with an interval of 240 the rain starts at 190 left, 50 frames after the volley.
    const bool rainIsAhead = delay[0] > rainsAt;
    if (timerFires(0, tuned(VolleyInterval))) {
      se(Sfx::PowerUp);
      throwCoins();
      fireSpiral();
    } else if (rainIsAhead && delay[0] <= rainsAt) {
      delay[1] = tuned(RainFrames);
    }
    if (delay[1] > 0) {
      leaves.fall(*this, tuned(RainChance));
      delay[1] -= frameStep();
    }
  }

  // A cycle in the first tier is six pairs of rings 7 frames apart, then the lasers and a wait of
  // 240. The wait is put on timer 1, the rings' own, and so holds them back.
  void phase2() override {
    if (timerFires(1, tuned(RingInterval))) fireRings();
    if (num2 >= tunedInt(RingsPerLasers)) fireLasers();
  }

  void openQuestion() {
    const Question question = randomOf(question_e);
    // The upper bound is exclusive, so this gives 0 or 1, the two values of Side.
    correct = static_cast<Side>(randomInt(0, 2));
    quizObject = &quizObjectParent().add<mudeki0>();
    quizObject->setPosition({0, 185});
    quizObject->play("Show");
    quizObject->setParam(question, correct);
    se(Sfx::QuizQuestion);
    num = 1;
  }

  void judge() {
    const bool right = tankSide() == correct;
    quizObject->isCollect(right, tankSide());
    se(right ? Sfx::QuizRight : Sfx::QuizWrong);
    if (right)
      takeBlow();
    else
      dropJunk();
  }

  void takeBlow() {
    // The needed answers together take a quarter of the full hit points. The extra 10 makes up for
    // rounding and carries the boss below the 75 percent at which the panel withdraws: with 3
    // answers and 1000 points a blow is 83 + 10 = 93, and three are 279.
    ps.bossHP -= std::int64_t{toInt(0.25f / tuned(AnswersNeeded) * static_cast<float>(ps.bossHPmax))} + 10;
    const auto explode = [this](float seconds, const BulletTemplate& kind, Vec2 offset, float scale) {
      CreateShotD(seconds, kind, {.strength = 3, .from = position() + offset, .scale = scale});
    };
    explode(0, smallBlast, {0, 0.2f}, 1);
    explode(0.1f, smallBlast, {-0.3f, -0.3f}, 0.6f);
    explode(0.2f, smallBlast, {0.2f, -0.1f}, 1.2f);
    explode(0.5f, largeBlast, {}, 1.5f);
    se(Sfx::Charge);
  }

  void dropJunk() {
    for (int i = 0; i < tunedInt(JunkPieces); ++i)
      CreateShot(junk, {.strength = 3,
                        .from = Vec2{randomFloat(-7, 7), 3 + randomFloat(0, 5)},
                        .speed = 1,
                        .angle = 90 + randomFloat(-20, 20),
                        .scale = 2.5f,
                        .blank = flg ? 1. : 0.});
    // Cleared after the loop, so that the whole first load of junk carries a blank of 1 and later
    // loads carry 0.
    flg = false;
  }

  void throwCoins() {
    // The first of the eight coins lies on the aim. Before the tier's cut the delays fall from 1.6
    // to 0.2 seconds, so this coin, the fastest, is thrown last.
    for (int i = 0; const float angle : ring(aim(), 45)) {
      CreateShotD((1.6f - 0.2f * i) * (1 - 0.05f * tier()), coin,
                  {.strength = 4,
                   .from = onRing(angle, 1.8f),
                   .speed = i == 0 ? 3.f : 2.f,
                   .angle = angle,
                   .scale = tuned(CoinScale)});
      ++i;
    }
  }

  void fireSpiral() {
    // The arms start in reverse: of ten, the aimed one waits 0.4 seconds and the last 0.04. Within
    // an arm each bead is 2 degrees further round and 0.18 faster, which bends the arm as it
    // flies.
    for (int armsLeft = tunedInt(SpiralArms); const float arm : ringOf(tuned(SpiralArms), aim())) {
      for (int k = 0; k < lv + 3; ++k) {
        const float angle = arm + 2.f * k;
        CreateShotD(0.04f * armsLeft, bead,
                    {.from = onRing(angle, 0.5f),
                     .speed = 2.2f + 0.18f * k + 0.2f * tier(),
                     .angle = angle,
                     .scale = 2.5f});
      }
      --armsLeft;
    }
  }

  void fireRings() {
    se(Sfx::Volley);
    // The two rings turn against each other: both start at 0 on the first call, then at 6 and -6,
    // then at 12 and -12.
    for (const auto& [kind, start] : {std::pair{&redGear, num3}, {&blueGear, -num3}})
      for (const float angle : ringOf(tuned(RingSize), start))
        CreateShot(*kind, {.from = onRing(angle), .speed = 1 + 0.1f * tier(), .angle = angle, .scale = 0.8f});
    num3 = std::fmod(num3 + 6, 360.f);
    ++num2;
  }

  void fireLasers() {
    // Packed for mudeki4::unpackBlank(): in the first tier 100000 + 180 * 100 + 0.8 * 10 = 118008
    // when counter-clockwise, and 18008 otherwise.
    const double blank =
        (flg2 ? mudeki4::counterClockwise : 0) + tuned(LaserEnd) * 100 + tuned(LaserWidth) * 10;
    for (const float angle : ring(aim(), 45))
      CreateShot(laser, {.strength = 5, .angle = angle, .scale = 0, .blank = blank});
    delay[1] = tuned(PauseAfterLasers);
    num2 = 0;
    flg2 = !flg2;
  }

  Handle<mudeki0> quizObject;
  Side correct = Side::Left;
  int num = 0;       // Frames since the question was opened.
  int num2 = 0;      // Rings since the last lasers.
  float num3 = 0;    // The turn of the rings.
  bool flg = true;   // No answer has been wrong yet.
  bool flg2 = true;  // The next lasers turn counter-clockwise.
};

}  // namespace

BossTemplate bosses::mudekiTemplate() {
  return {BossId::mudeki, makeEnemy<mudeki>, "bosses/mudeki/", prepareQuiz};
}

}  // namespace pelka
