// ヤボネ, the scarecrow gardener: seeds that leave flowers, a crow on watch, and pods that burst at the
// edges.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// A petal that stays where it was sown, and changes colour until it withers.
class yabone1 : public basis {
 public:
  // The six entries fit a life of 400 counts at 80 to a colour: index 5, the last, is reached just
  // as count gets to 400. A longer lifetime or a shorter framesPerColour needs more entries here.
  static constexpr auto change =
      std::to_array<std::string_view>({"bullets/petal_green", "bullets/petal_yellow", "bullets/petal_orange",
                                       "bullets/petal_pink", "bullets/petal_violet", "bullets/petal_blue"});

 private:
  static constexpr float framesPerColour = 80, lifetime = 400;

  void fly() override {
    count += frameStep();
    // The cap keeps the index at 400 / 80 = 5 when a long frame step carries count past lifetime.
    // At a count of 170 the index is 2, petal_orange.
    const int colour = toInt(std::min(count, lifetime) / framesPerColour);
    // std::exchange stores the new index and hands back the old one, so the sprite is set only on
    // a change. The test on its left is evaluated first and leaves colour_ at 0 for the first 80
    // counts.
    if (count > framesPerColour && std::exchange(colour_, colour) != colour) SetSprite(change[colour]);
    outofrange(2);
    if (count >= lifetime) destroy();
  }

  int colour_ = 0;
};

/// Gathers speed from a crawl.
class yabone4 : public basis {
  void fly() override {
    // The speed is tested before it is multiplied, so the growth ends between 1.5 and 1.53. From
    // the 0.2 that a pod gives it, that takes about 102 calls.
    if (Speed() < 1.5f) MulVelocity(1.02f);
    outofrange(2);
  }
};

constexpr BulletTemplate petal = small({.make = make<yabone1>, .sprite = yabone1::change[0], .scale = 0.42f});
constexpr BulletTemplate caw = small({.sprite = "bullets/star_violet", .across = 0.35f});
constexpr BulletTemplate pip =
    small({.make = make<yabone4>, .sprite = "bullets/drop_pink", .scale = 0.35f, .across = 0.24f});

/// Sows flowers along its way, ever more closely.
class yabone0 : public basis {
  void fly() override {
    count += frameStep();
    MulVelocity(1.001f);
    if (count > static_cast<float>(count2)) sow();
    outofrange(2);
  }

  void sow() {
    se(Sfx::Volley);
    // Neither offset is negative, so the heart lies up to 0.8 further along both axes than the
    // seed itself.
    const Vec2 heart = position() + Vec2{randomFloat(0, 0.8f), randomFloat(0, 0.8f)};
    // Steps of 72 degrees make five petals, each set 0.22 out from the heart along its own
    // heading.
    for (const float heading : ring(0, 72))
      CreateShot(petal, {.from = heart + polar(heading, 0.22f), .angle = heading, .scale = 0.42f});
    // The wait shrinks by one with each flower: 30, 29 and so on down to 4. From there it
    // alternates between 5 and 4, so it never reaches zero and a seed cannot sow on every frame.
    count2 = count2 > 4 ? count2 - 1 : 5;
    count = 0;
  }

  int count2 = 30;  // Frames until the next flower.
};

/// Keeps watch for a while, firing rings at the tank.
class yabone2 : public basis {
  static constexpr float ringInterval = 99, lifetime = 400;

  void fly() override {
    // Two clocks run side by side: fireRing() takes its interval off count, so count cannot tell
    // how long the crow has lived, and age_ does that.
    count += frameStep();
    age_ += frameStep();
    ScaleX = X < 0 ? -std::abs(ScaleX) : std::abs(ScaleX);  // The picture faces left.
    if (count > ringInterval) fireRing();
    if (age_ >= lifetime) destroy();
  }

  void fireRing() {
    Util::playSe(Sfx::EnemyShot);
    // Subtracting, where clearing would do for a rough rhythm, carries the overshoot into the next
    // wait. With steps of 1 from zero the rings come at 100, 199, 298 and 397, four before the
    // crow goes at 400.
    count -= ringInterval;
    for (const float heading : ring(aim(), 60))
      CreateShot(caw, {.from = onRing(heading), .speed = 1.5f, .angle = heading});
  }

  float age_ = 0;  // Frames.
};

/// Bursts at an edge and sends a pip back towards the middle; in a corner it sends two.
class yabone3 : public basis {
  void fly() override {
    MulVelocity(1.005f);
    // The two tests are independent, and split() does not leave fly(), so a pod beyond a side and
    // an upper or lower edge at once splits twice. An else here would lose the second pip. The
    // lower edge counts from 1.5 above the range.
    if (X < range.min.x || X > range.max.x) split();
    if (Y < range.min.y + 1.5f || Y > range.max.y) split();
  }

  void split() {
    se(Sfx::Split);
    // The negated position points from the pod to the origin, and the pip strays up to 25 degrees
    // to either side of that.
    CreateShot(pip, {.speed = 0.2f, .angle = angleOf(-position()) + randomFloat(-25, 25), .scale = 0.35f});
    destroy();
  }
};

constexpr BulletTemplate seed =
    small({.make = make<yabone0>, .sprite = "bosses/yabone/seed", .across = 0.6f});
constexpr BulletTemplate crow{.make = make<yabone2>,
                              .sprite = "bosses/yabone/crow",
                              .size = {2.8f, 2.8f},
                              .contact = Circle{0.95f},
                              .tag = Tag::Heavy,
                              .order = Layer::Objects};
constexpr BulletTemplate straw = small({.sprite = "bullets/needle_yellow", .scale = 0.35f});
constexpr BulletTemplate pod =
    small({.make = make<yabone3>, .sprite = "bullets/petal_green", .scale = 0.35f, .across = 0.32f});

class yabone : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row { Seeds, SeedInterval, JumpInterval, StrawStep, StrawInterval, Pods, PodInterval, AimInterval };
  // The constructor lists, phase by phase, the labels whose legs belong to it; the middle phase
  // takes standing, since phase1() places the boss itself.
  enum Label { Sowing = 1, Reaping = 3 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  3,   3,   5,   5,   7,   7,   9,   9},
      {200, 160, 130, 110,  95,  70,  55,  40},
      {300, 290, 280, 270, 255, 240, 220, 200},
      { 30,  24,  20,  18,  15,  12,  10,   9},
      { 20,  18,  16,  14,  12,  10,   8,   7},
      {  1,   2,   3,   4,   5,   6,   7,   7},
      { 11,  12,  13,  12,  11,  10,   7,   5},
      {300, 280, 260, 240, 220, 200, 180, 150},
  });
  static constexpr std::array script{
      entrance(),
      leg({1, 2.5f}, 100, 100, Sowing),
      leg({1, 2.5f}, 100, 100, Sowing),
      leg({0,    2}, 100, 100, Reaping),
      leg({0,    2}, 100, 100, Reaping),
  };
  // clang-format on

 public:
  yabone() : Boss({"bosses/yabone/figure", diff, script, {{{Sowing}, {standing}, {Reaping}}}}) {}

 private:
  static int randomSide() { return Util::GetPar(50) ? -1 : 1; }
  static Vec2 postOn(int side) { return {3.5f * static_cast<float>(side), 1.8f}; }

  void setUp() override {
    Boss::setUp();
    posi = randomSide();
  }

  void phase0() override {
    if (!timerFires(0, tuned(SeedInterval))) return;
    se(Sfx::Scatter);
    // Starting 15 degrees back for every seed beyond the first centres the fan on the tank. Three
    // seeds start at aim - 30 and fly at -30, 0 and +30; nine reach from -120 to +120.
    for (const float angle : Angles{aim() - 15 * (tuned(Seeds) - 1), 30, tunedInt(Seeds)})
      CreateShot(seed, {.strength = 3, .speed = 1 + 0.05f * tier(), .angle = angle});
  }

  void phase1() override {
    // This runs before changeGuard(), so a newly drawn side takes effect on the next call, and the
    // straw of this call still leaves from the old post.
    setPosition(postOn(posi));
    changeGuard();
    fireStraw();
  }

  void phase2() override {
    // Timer 1 also paces the jumps in phase1() and may still hold a long wait. Clearing it makes
    // the first aim due at once, before firePods() can use the 9999 as a direction.
    if (num == notAimed) delay[1] = 0;
    if (timerFires(1, tuned(AimInterval))) num = aim();
    firePods();
  }

  void changeGuard() {
    if (!timerFires(1, tuned(JumpInterval))) return;
    posi = randomSide();
    // posi is already the new side, so the crow gets the post opposite to it. The draw may repeat
    // the old side; the boss then stays and the crow still appears across from it.
    CreateShot(crow, {.strength = 2, .from = postOn(-posi), .angle = 90, .scale = 0.5f});
  }

  void fireStraw() {
    if (!timerFires(0, tuned(StrawInterval))) return;
    se(Sfx::Volley);
    // The ring starts at the tank's direction, so one needle flies straight at it. A step of 30
    // gives 12 needles in the first tier, a step of 9 gives 40 in the last.
    for (const float angle : ring(aim(), tuned(StrawStep)))
      CreateShot(straw, {.speed = 2 + 0.2f * tier(), .angle = angle, .scale = 0.35f});
  }

  void firePods() {
    if (!timerFires(0, tuned(PodInterval))) return;
    se(Sfx::EnemyShot);
    // num changes only when timer 1 fires, so successive rings follow the same lines until the
    // next aim: in the first tier about 27 rings, from 300 / 11.
    for (const float angle : ringOf(tuned(Pods), num))
      CreateShot(pod, {.from = onRing(angle) + randomOffset(0.25f, 0.25f),
                       .speed = 2 + 0.1f * tier(),
                       .angle = angle,
                       .scale = 0.35f});
  }

  static constexpr float notAimed = 9999;

  int posi = 1;          // The side that it stands on: +1 right, -1 left.
  float num = notAimed;  // The direction of the pods.
};

}  // namespace

BossTemplate bosses::yaboneTemplate() { return {BossId::yabone, makeEnemy<yabone>, "bosses/yabone/"}; }

}  // namespace pelka
