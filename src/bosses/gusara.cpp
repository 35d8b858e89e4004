// グサラ, the clockwork peacock: pinwheels, a fanned tail, and an iron ball at the end of each sweep.

#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

/// Slows down, drifts back at a slant, and sets off again.
class gusara0 : public basis {
  void fly() override {
    // The launch `angle` and `speed` are never overwritten here, so both later steps work from
    // them. With an angle of 90°, the petal drifts back at 225° at a fifth of its speed, then
    // leaves at 90° at four fifths.
    count += frameStep();
    if (count < 35) MulVelocity(0.92f);
    if (firstTime(stepflg1, count >= 35)) {
      SetVelocity(angle + 135, 0.2f * speed);
      Angle = angle + 45;
    }
    if (firstTime(stepflg2, count >= 140)) {
      SetVelocity(angle, 0.8f * speed);
      Angle = angle + 90;
    }
    // The bounds are tested only after the second start, so a petal that drifts out of view while
    // slow still gets to set off again.
    if (count > 140) outofrange(2);
  }
};

/// Slows to a fifth of its speed, twinkling.
class gusara1 : public basis {
  void fly() override {
    count += frameStep();
    if (count < 35) MulVelocity(0.85f);
    // This floor must follow the braking. Ten brakings leave 0.85^10, about 0.197 of the speed,
    // and from then on each further one is undone here, so the star never stalls.
    if (Speed() < speed / 5) SetVelocity(angle, speed / 5);
    // Here the flag is a toggle, not a one-time latch: the picture turns at random on every other
    // call.
    stepflg1 = !stepflg1;
    if (stepflg1) Angle = std::fmod(Angle + static_cast<float>(randomInt(0, 360)), 360.f);
    outofrange(4);
  }
};

/// Points the way it falls.
class gusara2 : public basis {
  void fly() override {
    // Gravity keeps bending the path, so the picture is turned anew in each call.
    Angle = Direction() - 90;
    outofrange(range.grown({4, 6}));
  }
};

constexpr BulletTemplate plume(std::string_view sprite) { return small({.sprite = sprite, .scale = 3}); }
constexpr BulletTemplate fallingPlume(std::string_view sprite) {
  return small({.make = make<gusara2>, .sprite = sprite, .scale = 2.5f, .gravity = 0.6f});
}

constexpr BulletTemplate petal = small({.make = make<gusara0>, .sprite = "bullets/petal_orange", .scale = 3});
constexpr BulletTemplate star =
    small({.make = make<gusara1>, .sprite = "bullets/star_pink", .scale = 5, .across = 0.35f});
// fireTail turns 60° for each entry, so six of them close the circle. The star brings its own
// braking flight into the fan.
constexpr std::array tail{plume("bullets/petal_red"),
                          plume("bullets/petal_yellow"),
                          plume("bullets/petal_green"),
                          plume("bullets/petal_blue"),
                          star,
                          plume("bullets/petal_violet")};
constexpr std::array moult{fallingPlume("bullets/drop_red"), fallingPlume("bullets/drop_yellow"),
                           fallingPlume("bullets/drop_green"), fallingPlume("bullets/drop_blue"),
                           fallingPlume("bullets/drop_violet")};
constexpr BulletTemplate ironBall{.sprite = "bullets/iron_ball",
                                  .size = {2.4f, 2.4f},
                                  .contact = Circle{1.1f},
                                  .tag = Tag::Heavy,
                                  .order = Layer::Objects};

class gusara : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row { ArmStep, VolleyInterval, RingStep, RingInterval, LargestBurst, Spare, BurstInterval };
  enum Label { Circling = 2, Sweeping = 3 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      { 36, 30, 24, 24, 20, 18, 15, 12},
      { 16, 10,  8,  7,  6,  5,  4,  3},
      { 20, 18, 15, 12, 10,  9,  8,  6},
      { 80, 65, 60, 55, 50, 45, 40, 35},
      {  2,  3,  4,  5,  6,  8, 10, 15},
      {110, 90, 80, 70, 60, 50, 45, 40},
      {  6,  6,  5,  5,  4,  4,  3,  3},
  });
  static constexpr std::array script{
      entrance(60, 50),
      leg({ 1,   -1},  60,  50, Circling),
      leg({ 0,    1},  60,  50, Circling),
      leg({ 3,    0},  60,  50, Circling),
      leg({ 5,    1},  60,  50, Circling),
      leg({ 5, 2.4f}, 120, 200, Sweeping),
      leg({-5, 2.4f}, 120, 200, Sweeping),
  };
  // clang-format on

 public:
  // The first two phases share the Circling legs and differ only in their attacks. phase2 checks
  // the label itself, because its attacks belong to the Sweeping legs alone.
  gusara() : Boss({"bosses/gusara/figure", diff, script, {{{Circling}, {Circling}, {Sweeping}}}}) {}

 private:
  void phase0() override {
    firePinwheels();
    fireRing();
  }

  void phase1() override {
    fireTail();
    fireRing();
  }

  void phase2() override {
    // The two tests on `moverate` exclude each other, so no frame both drops a ball and scatters
    // plumes.
    if (currentRow().label == Sweeping) {
      if (moverate < 10 && num2 == 0) dropBall();
      if (moverate >= 10 && movedelay <= 10) scatterPlumes();
    }
    // fireTail leaves its volley count in `num2`. A count of 37, say, would block the ball for
    // good, so it is cleared here, while a 1 stays to hold off a second ball until scatterPlumes
    // resets it.
    if (num2 != 1) num2 = 0;
  }

  void firePinwheels() {
    if (!timerFires(0, tuned(VolleyInterval))) return;
    se(Sfx::Volley);
    // With 72° between petals, the rings coincide at a turn of 0°, interleave evenly at 18°, and
    // meet again at 36°.
    for (const float start : {num, -num})  // Two rings that turn against each other.
      for (const float angle : ring(start, 72))
        CreateShot(petal, {.from = onRing(angle), .speed = 3.5f + 0.7f * tier(), .angle = angle, .scale = 3});
    num = std::fmod(num + 6, 360.f);
  }

  void fireRing() {
    if (!timerFires(1, tuned(RingInterval))) return;
    // Every step in the RingStep row divides 360, so the ring closes without a gap: 20° gives 18
    // stars, 6° gives 60.
    for (const float angle : ring(0, tuned(RingStep)))
      CreateShot(star, {.speed = 3.5f + 0.7f * tier(), .angle = angle, .scale = 5});
  }

  void fireTail() {
    if (!timerFires(0, tuned(VolleyInterval))) return;
    se(Sfx::Volley);
    float arm = num;
    for (const BulletTemplate& colour : tail) {
      // Speed follows a cosine round the circle, which makes the tail lopsided. At a phase of 0°
      // the six arms get 6, 5, 3, 2, 3 and 5 before the tier's factor. The fastest direction turns
      // back by 4° a volley while the arms advance by 6.3°.
      const float speed = (4 + 2 * cosDeg(arm + 4.f * num2)) * (1 + 0.2f * tier());
      // The whole-number division keeps the fan within 24° of either side of its arm: a step of 12
      // gives five plumes from -24° to 24°, a step of 36 only two, at -24° and 12°.
      for (const float angle : Angles{arm - 24, tuned(ArmStep), 48 / tunedInt(ArmStep) + 1})
        CreateShot(colour, {.from = onRing(angle), .speed = speed, .angle = angle, .scale = 3});
      arm += 60;
    }
    num = std::fmod(num + 6.3f, 360.f);
    ++num2;
  }

  void dropBall() {
    // Set at once, so that the following frames of the same sweep drop no more balls.
    num2 = 1;
    se(Sfx::EnemyDown);
    // The hitback points against the line of flight and shrinks as the tier rises: the divisor is
    // 50 at tier 0 and 70 at tier 2.
    CreateShot(ironBall, {.strength = 3,
                          .from = onRing(aim()),
                          .speed = 1.8f + 0.2f * tier(),
                          .angle = aim(),
                          .scale = 0.5f + 0.07f * tier(),
                          .hitback = -polar(aim()) / (5 * tier() * tier() + 50)});
  }

  void scatterPlumes() {
    // Cleared ahead of the timer, so even a frame without a burst readies the next ball.
    num2 = 0;
    if (!timerFires(2, tuned(BurstInterval))) return;
    se(Sfx::Volley);
    // The random start sets the size of the burst: with a largest burst of 6, a start of 4 leaves
    // two plumes and a start of 0 gives all six.
    for (int i = randomInt(0, tunedInt(LargestBurst)); i < tunedInt(LargestBurst); ++i) {
      const auto angle = static_cast<float>(randomInt(0, 360));
      const BulletTemplate& colour = randomOf(moult);
      CreateShot(colour, {.from = onRing(angle),
                          .speed = randomFloat(0.6f, 1.5f) + 0.15f * tier(),
                          .angle = angle,
                          .scale = 2.5f});
    }
  }

  float num = 0;  // The turn of the pinwheels, and then of the tail.
  int num2 = 0;   // Volleys of the tail; in the last phase, 1 once this sweep's ball has been dropped.
};

}  // namespace

BossTemplate bosses::gusaraTemplate() { return {BossId::gusara, makeEnemy<gusara>, "bosses/gusara/"}; }

}  // namespace pelka
