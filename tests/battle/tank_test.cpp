/*
 * Drives one battle frame by frame and checks how rolling, aiming, volleys, hits, mending, sounds
 * and field limits come out. The fixture silences the tank's own fire, so a test meets the bullets
 * and shots it puts out itself. Input and state go in through the driver and the shared `ps`,
 * frames are run, then `ps` and the surviving objects are read back. Frame counts are exact, so an
 * added or dropped `run` shifts the expectations after it.
 */
#include "battle/display/gauges.h"
#include "battle/player_shots.h"
#include "core/digits.h"
#include "core/util.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using Phase = Touch::Phase;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

/// A battle in which no wave ever comes.
struct Tank : testing::Test {
  BattleDriver battle{1};

  // The driver is a member and so is built before this body; the settings here land on its battle.
  Tank() {
    ps.D_moveSpeed = 0;
    battle.holdFire();
    battle.run(60);
  }

  static BulletTemplate tagged(std::string_view tag) {
    return small({.sprite = "bullets/orb_red", .tag = tag});
  }

  // Angle is 90 less than the direction of flight: a shot going straight up, direction 90, has
  // Angle 0. The direction itself goes in as parameter 14.
  static pshot0& shoot(Vec2 from, float direction) {
    auto& shot = spawnAt<pshot0>(from);
    shot.setScale(2);
    shot.Angle = direction - 90;
    shot.setparam(14, direction);
    return shot;
  }

  float rolledIn(int frames) {
    const float before = ps.tankX;
    battle.run(frames);
    return ps.tankX - before;
  }
};

TEST_F(Tank, KeysComeBeforeTheStickAndLeftBeforeRight) {
  const auto hold = [](Key key, bool held) { runtime().input().post(KeyChange{key, held}); };
  battle.touch(Phase::Began, battle.centreOf(battle.the<Stick>()) + Vec2{76, 0});
  EXPECT_NEAR(rolledIn(10), 0.55f, 1e-4);
  hold(Key::Right, true);
  EXPECT_NEAR(rolledIn(10), 0.5f, 1e-4);
  // Right is still held, so the negative roll shows that Left wins. With Down held too the tank
  // makes 0.02 a frame, not 0.05.
  hold(Key::Left, true);
  hold(Key::Down, true);
  EXPECT_NEAR(rolledIn(10), -0.2f, 1e-4);
  ps.S_permission[Lock::Movement] = 1;
  EXPECT_EQ(rolledIn(10), 0);
  ps.S_permission[Lock::Movement] = 0;
  // At 0.02 a frame this asks for 6 units to the left; the exact -5.5 is where the road ends for
  // the tank.
  battle.run(300);
  EXPECT_EQ(ps.tankX, -5.5f);
}

TEST_F(Tank, OnlyAFingerThatBeganOffTheControlsAims) {
  battle.touch(Phase::Began, battle.centreOf(battle.the<Stick>()), 0);
  battle.touch(Phase::Moved, {0, 200}, 0);
  battle.run(2);
  // Finger 0 began on the stick, so its move to a height of 200 leaves the cursor alone.
  EXPECT_EQ(ps.cursorY, 1);
  battle.touch(Phase::Began, {100, 300}, 1);
  battle.touch(Phase::Began, {-400, 0}, 2);
  battle.touch(Phase::Moved, {300, 200}, 1);
  battle.run(2);
  // A hundred layout units make one unit of the field, so (300, 200) gives (3, 2). Finger 2 came
  // down later, and does not take the aim from finger 1.
  EXPECT_NEAR(ps.cursorX, 3, 1e-3);
  EXPECT_NEAR(ps.cursorY, 2, 1e-3);
}

TEST_F(Tank, TheModeButtonStepsThroughTheShapesOfTheVolley) {
  const auto volley = [&] {
    battle.aimAt(tankPoint() + Vec2{0, 4});
    ps.S_permission[Lock::Volley] = 0;
    // Firing is held again as soon as shots exist, and they are destroyed after reading; otherwise
    // the next volley would find this one's shots and return at once.
    EXPECT_TRUE(battle.runUntil([] { return !scene().all<pshot0>().empty(); }, 10));
    battle.holdFire();
    std::vector<float> directions;
    for (pshot0* shot : scene().all<pshot0>()) {
      directions.push_back(shot->Direction());
      shot->destroy();
    }
    return directions;
  };
  EXPECT_THAT(volley(), Pointwise(FloatNear(0.01f), {86, 94}));
  battle.press("通常");
  EXPECT_THAT(volley(), Pointwise(FloatNear(0.01f), {93.4f, 90.f})) << "both fly at the cursor";
  battle.press("超攻撃");
  EXPECT_THAT(volley(), Pointwise(FloatNear(0.01f), {60, 120}));
  battle.press("超防御");
  // The button's label changes with the mode: 通常, 超攻撃, 超防御 and round again. With this switch set,
  // the step from 通常 lands on SuperDefence.
  ps.P_tankswitch = TankFunction::SuperDefence;
  battle.press("通常");
  EXPECT_EQ(ps.P_superswitch, TankMode::SuperDefence);
}

TEST_F(Tank, EachTagDoesItsOwnToTheTankAndToAShot) {
  struct Case {
    std::string_view tag;
    bool hurts, survivesTank, stopsShots;
  };
  for (const Case& c : {Case{Tag::Normal, true, false, true}, Case{Tag::Ghost, true, false, false},
                        Case{Tag::Harmless, false, true, false}, Case{Tag::Heavy, true, true, true}}) {
    SCOPED_TRACE(c.tag);
    ps.P_nowhp = 100;
    // Handles turn false once their object is destroyed, so they can be asked after the run, when
    // a plain pointer might dangle.
    const Handle<basis> touching = &battle.fire(tagged(c.tag), {.strength = 1, .from = tankPoint()});
    const Handle<basis> target =
        &battle.fire(tagged(c.tag), {.strength = 1, .from = Vec2{0, 1}, .hitback = {0, 0.5f}});
    const Handle<pshot0> shot = &shoot({0, 0}, 90);
    battle.run(10);
    EXPECT_FLOAT_EQ(ps.P_nowhp, c.hurts ? 100 - 8 * 400 / 520.f : 100)
        << "a heavy bullet hurts once in 24 frames";
    EXPECT_EQ(static_cast<bool>(touching), c.survivesTank);
    EXPECT_EQ(!shot, c.stopsShots);
    // A shot takes 100 of the 500 points. Only the Heavy bullet is also moved by its hitback, from
    // 1 to 1.5.
    EXPECT_EQ(target->hp, c.stopsShots ? 400 : 500);
    EXPECT_EQ(target->Y, c.tag == Tag::Heavy ? 1.5f : 1);
    if (c.tag == Tag::Heavy) {
      EXPECT_EQ(touching->hp, 450);
    }
    // Ghost and Harmless targets outlive the shot and would otherwise take part in the next case.
    for (basis* bullet : battle.bullets()) bullet->destroy();
    battle.run(30);
  }
}

TEST_F(Tank, AShotGoesOnWithWhatIsLeftOfItsPower) {
  const Handle<basis> first = &battle.fire(tagged(Tag::Normal), {.from = Vec2{0, 1}});
  const Handle<basis> second = &battle.fire(tagged(Tag::Normal), {.from = Vec2{0, 2}});
  const Handle<pshot0> shot = &shoot({0, 0}, 90);
  battle.run(12);
  EXPECT_FALSE(first || shot);
  // The shot has 100 to spend: 70 break the first bullet, and the remaining 30 leave the second
  // with 40.
  EXPECT_EQ(second->hp, 70 - 30);
}

TEST_F(Tank, AShotNeverSkipsTheSmallestFastestBulletHeadOn) {
  const BulletTemplate tiny = small({.sprite = "bullets/orb_red", .across = 0.2f});
  // The start moves from 3 to 3.39 in steps of 0.01, so the two meet at 40 different offsets. A
  // test of positions at whole frames alone could let them pass through each other at some of
  // these.
  for (int lead = 0; lead < 40; ++lead) {
    const Handle<basis> bullet =
        &battle.fire(tiny, {.from = Vec2{3 + 0.01f * lead, 2}, .speed = 10, .angle = 180});
    shoot({0, 2}, 0);
    battle.run(12);
    ASSERT_FALSE(bullet) << lead;
    battle.run(30);
  }
}

TEST_F(Tank, AMercifulBulletLeavesOneHitPointAndTheTankMends) {
  ps.P_nowhp = 2;
  battle.fire(tagged(Tag::Normal), {.strength = 4, .from = tankPoint()}).isDeath = true;
  battle.run(1);
  EXPECT_EQ(ps.P_nowhp, 1);
  EXPECT_EQ(ps.S_damageHitEffect, 118);
  // That makes 499 frames since the hit, still without a point regained; the next two bring it.
  battle.run(498);
  EXPECT_EQ(ps.P_nowhp, 1);
  battle.run(2);
  EXPECT_EQ(ps.P_nowhp, 2);
  EXPECT_THAT(battle.the<Recovery>().digits(),
              ElementsAre(blankDigit, blankDigit, blankDigit, blankDigit, 1));
}

TEST_F(Tank, DamageNumbersShowOneDecimalAndStopAtTheirLargest) {
  constexpr int _ = blankDigit;
  // The last of the five places is the decimal: 12.34 reads 12.3 and the ceiling is 999.9 with a
  // further 9 before it, 9999.9. The value must be capped before it becomes an integer, since
  // converting 1e30 is undefined.
  for (const auto& [damage, digits] : {std::pair{12.34f, std::vector{_, _, 1, 2, 3}},
                                       {0.04f, {_, _, _, 0, 0}},
                                       {12345.f, {9, 9, 9, 9, 9}},
                                       {1e30f, {9, 9, 9, 9, 9}}}) {
    auto& number = spawn<Damage>();
    number.setValue(damage);
    EXPECT_EQ(number.digits(), digits);
  }
}

TEST_F(Tank, ARequestedSoundComesAtMostOnceInSixFrames) {
  for (int frame = 0; frame < 60; ++frame) {
    se(Sfx::Thunder);
    battle.run(1);
  }
  EXPECT_EQ(battle.audio->timesPlayed(Sfx::Thunder), 10);
}

TEST_F(Tank, BulletsGoWithAClearOrBeyondTheirMargin) {
  const BulletTemplate square{.sprite = "ui/white", .size = {1, 1}};
  const Handle<basis> inside = &battle.fire(square, {.from = Vec2{0, 0}}), outside = &battle.fire(square, {});
  // For a square one unit wide the limit lies between these two, at about 8.4.
  inside->X = 8.39f;
  outside->X = 8.41f;
  battle.run(2);
  EXPECT_TRUE(inside && !outside);
  ps.bossShotDelete = 5;
  // Fired while the clear is already counting, and still removed with the older one.
  const Handle<basis> late = &battle.fire(square, {});
  battle.run(1);
  EXPECT_FALSE(inside || late);
}

}  // namespace
}  // namespace pelka
