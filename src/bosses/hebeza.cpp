// ヘベザ, the walrus ice mason: chips that veer, blocks to be pushed back, and a spray that freezes in the
// air.

#include "battle/display/effects.h"
#include "battle/enemies/counter_rings.h"
#include "bosses/boss.h"
#include "bosses/bosses.h"
#include "core/tables/enemy.h"
#include "platform/scene.h"

namespace pelka {
namespace {

/// A block that slides along the ground or comes to rest on it. Shots push it back, but never break it.
class pelka0 : public basis {
 public:
  void takeShot() override {
    const float sideways = std::abs(hitback.x);
    const Vec2 push = comesFromAbove() ? hitback : Vec2{X > ps.tankX ? sideways : -sideways, 0};
    setPosition(position() + push * knockbackFactor());
  }

 private:
  void setUp() override {
    standUpright();
    basis::setUp();
    if (ScaleX > 1.6f) order = Layer::Bullets + 3;
  }

  void fly() override {
    if (X < range.min.x - 4 || X > range.max.x + 4) destroy();
    standUpright();
    if (firstTime(stepflg1, comesFromAbove() && Y == restingY())) replaceEarlierBlocks();
  }

  [[nodiscard]] bool comesFromAbove() const { return hitback.y != 0; }
  [[nodiscard]] float restingY() const { return 0.5f * ScaleY - 1.1f; }

  void standUpright() {
    Angle = 0;
    Y = std::max(Y, restingY());
  }

  /// They all land on one spot, where a stack would be too thick to see the bullets through.
  void replaceEarlierBlocks() const {
    for (pelka0* other : scene().all<pelka0>())
      if (other != this && length(other->position() - position()) < 0.01f) other->destroy();
  }
};

/// Slows down, and sets off again turned by the degrees in its blank.
class pelka1 : public basis {
  void fly() override {
    count += frameStep();
    if (count < 50) MulVelocity(Speed() > 0.02f ? 0.95f : 0);
    if (firstTime(stepflg1, count >= 50)) {
      const float heading = angle + static_cast<float>(blank);
      SetVelocity(heading, 1.5f);
      Angle = heading - 90;
    }
    outofrange(5);
  }
};

/// Freezes in the air, and later drifts off anywhere. Its blank is its head start in frames, which lets a
/// whole burst freeze at once.
class pelka2 : public basis {
  static constexpr std::string_view shotSprite = "bosses/hebeza/frost";

  void fly() override {
    count += frameStep();
    if (firstTime(stepflg1, count >= 50 - blank)) {
      se(Sfx::Chime);
      MulVelocity(0);
      SetSprite(shotSprite);
    }
    if (firstTime(stepflg2, count >= 100 - blank)) SetVelocity(static_cast<float>(randomInt(0, 360)), 0.1f);
    if (count > 100 - blank && Speed() < 1.5f) MulVelocity(1.04f);
    outofrange(2);
  }
};

constexpr BulletTemplate droplet(std::string_view sprite) {
  return small({.make = make<pelka2>, .sprite = sprite, .scale = 0.4f, .across = 0.24f});
}

// As wide as its danger band, and so deep that it reaches the tank from where it rests.
constexpr BulletTemplate iceBlock{.make = make<pelka0>,
                                  .sprite = "bosses/hebeza/block",
                                  .size = {2.4f, 2.4f},
                                  .contact = Box{{2.25f, 2.25f}},
                                  .tag = Tag::Heavy,
                                  .order = Layer::Objects};
constexpr BulletTemplate icicle = small({.sprite = "bullets/petal_yellow", .scale = 2, .across = 0.3f});
constexpr BulletTemplate chip =
    small({.make = make<pelka1>, .sprite = "bullets/shard_blue", .scale = 2.4f, .across = 0.32f});
constexpr std::array spray{droplet("bullets/orb_blue"), droplet("bullets/orb_green"),
                           droplet("bullets/orb_violet"), droplet("bullets/orb_pink")};

class hebeza : public Boss {
  // Rows of `diff`; the columns are the difficulty tiers.
  enum Row {
    Blocks,
    BlockInterval,
    RingPause,
    RingPairs,
    RingBullets,
    ChipDirections,
    FurtherChipVolleys,
    ChipInterval,
    ChipPause,
    SprayFours,
    SprayPause,
  };
  enum Label { Parked = 2, Roaming = 3 };
  enum Side { Left = -1, Right = 1 };
  // clang-format off
  static constexpr auto diff = std::to_array<DiffRow>({
      {  1,   2,   2,   2,   2,   3,   3,   3},
      {300, 290, 280, 260, 240, 280, 300, 350},
      { 60,  57,  54,  51,  48,  45,  42,  36},
      {  2,   2,   3,   3,   4,   5,   6,   7},
      {  6,   8,   8,   9,  10,  10,  12,  12},
      {  6,   8,   9,  10,  11,  12,  13,  15},
      {  6,   6,   7,   7,   8,   9,  10,  12},
      { 18,  16,  14,  12,  10,   9,   8,   7},
      {120, 110, 100,  90,  80,  70,  60,  50},
      {  2,   3,   3,   4,   4,   5,   6,   7},
      {160, 150, 140, 130, 120, 110, 100,  90},
  });
  static constexpr std::array script{
      entrance(100, 10),
      leg({ 4, 2.4f},  50,  20, Parked),
      leg({ 4, 2.4f}, 100, 100, Parked),
      leg({ 1, 1.8f}, 100,  80, Roaming),
      leg({-2, 2.1f}, 100,  80, Roaming),
      leg({ 1, 2.3f}, 100,  80, Roaming),
      leg({ 3,    2}, 100,  80, Roaming),
  };
  // clang-format on
  static constexpr float secondsOfWarning = 1.5f;

 public:
  hebeza() : Boss({"bosses/hebeza/figure", diff, script, {{{Roaming}, {Parked}, {Roaming}}}}) {}

 private:
  void phase0() override {
    if (!timersReady({0, 1})) return;
    fireChips();
    if (endsBurst(tunedInt(FurtherChipVolleys))) delay[1] = tuned(ChipPause);
  }

  void phase1() override {
    sendBlocks();
    fireRings();
  }

  void phase2() override {
    if (!timersReady({0, 1})) return;
    fireSpray();
    if (!endsBurst(4 * tunedInt(SprayFours))) return;
    delay[1] = tuned(SprayPause);
    num = 0;
    fireDelayedRings();
  }

  /// Counts a volley. After the burst's last it starts the count afresh and returns true.
  bool endsBurst(int furtherVolleys) {
    num2 = num2 < furtherVolleys ? num2 + 1 : 0;
    return num2 == 0;
  }

  void fireChips() {
    se(Sfx::Volley);
    const int step = 360 / tunedInt(ChipDirections);
    for (int i = 0; i < tunedInt(ChipDirections); ++i)
      for (const float speed : {3.5f, 6.3f, 9.1f})
        CreateShot(chip, {.speed = speed,
                          .angle = num + static_cast<float>(i * step),
                          .scale = 2.4f - 0.09f * tier(),
                          .blank = 30.0 * (777 % (i + 1 + num2))});
    num += 360 / tuned(ChipDirections) / tuned(FurtherChipVolleys);
    delay[0] = tuned(ChipInterval);
  }

  void sendBlocks() {
    if (!timerFires(0, tuned(BlockInterval))) return;
    se(Sfx::Launch);
    slideBlock(Left);
    if (tunedInt(Blocks) >= 2) slideBlock(Right);
    if (tunedInt(Blocks) >= 3) lowerBlock();
  }

  void slideBlock(Side side) {
    const auto sign = static_cast<float>(side);
    CreateShotD(secondsOfWarning, iceBlock,
                {.strength = side == Left ? 3 : 4,
                 .from = Vec2{6 * sign, 0.04f * tier() - 0.9f},
                 .speed = 0.6f + 0.04f * tier(),
                 .angle = side == Left ? 0.f : 180.f,
                 .scale = 1.1f + 0.06f * tier(),
                 .hitback = {(0.15f - 0.015f * tier()) * sign, 0}});
    spawnAt<EffectDanger>({5.4f * sign, 0.1f * tier()})
        .setparam(250 + 10 * tier(), 2, 5.4f * sign, 0.1f * tier() - 0.3f);
  }

  void lowerBlock() {
    CreateShotD(secondsOfWarning, iceBlock,
                {.strength = 4,
                 .from = Vec2{0, 4 + 0.5f * tier()},
                 .speed = 0.3f + 0.08f * tier(),
                 .angle = 270,
                 .scale = 1.25f + 0.15f * tier(),
                 .hitback = {0, 0.1f - 0.01f * tier()}});
    spawnAt<EffectDanger>({0, 3}).setparam(400 + 25 * tier(), 2, 0, 3);
  }

  void fireRings() {
    if (!timersReady({1, 2})) return;
    se(Sfx::Volley);
    for (const Shot& shot : ringPair(num3, 1.4f + 0.1f * tier())) CreateShot(icicle, shot);
    delay[1] = CounterRings::interval(lv);
    if (num3.open(lv, tunedInt(RingPairs))) delay[2] = tuned(RingPause);
  }

  void fireSpray() {
    se(Sfx::Volley);
    const int interval = lv < 6 ? 3 : 2;
    const BulletTemplate& colour = spray[num2 / interval % spray.size()];
    for (const float angle : ringOf(6, num))
      for (int i = 0; i < 3; ++i)
        CreateShot(colour, {.speed = randomFloat(0.6f, 5),
                            .angle = angle,
                            .scale = 0.4f,
                            .blank = static_cast<double>(interval * num2 + 5 * lv - 40)});
    num += static_cast<float>(randomInt(7, 34));
    delay[0] = static_cast<float>(interval);
  }

  void fireDelayedRings() {
    const float seconds = (110 + 5 * tier()) / 100;
    CounterRings rings;
    do {
      for (const Shot& shot : ringPair(rings, 1.4f + 0.15f * tier())) CreateShotD(seconds, icicle, shot);
    } while (!rings.open(lv, tunedInt(RingPairs) - 1));
  }

  /// The further apart the two rings are turned, the slower they fly.
  [[nodiscard]] std::vector<Shot> ringPair(const CounterRings& rings, float fullSpeed) const {
    std::vector<Shot> shots;
    for (const Angles& half : rings.pair(aim(), tunedInt(RingBullets)))
      for (const float angle : half)
        shots.push_back({.from = onRing(angle),
                         .speed = fullSpeed - rings.offset / 12,
                         .angle = angle,
                         .scale = 2 - 0.08f * tier()});
    return shots;
  }

  float num = 0;      // The turn of the chips, and then of the spray.
  int num2 = 0;       // Volleys so far in this burst.
  CounterRings num3;  // The rings that go with the blocks.
};

}  // namespace

BossTemplate bosses::hebezaTemplate() { return {BossId::hebeza, makeEnemy<hebeza>, "bosses/hebeza/"}; }

}  // namespace pelka
