/*
 * Tests drills, bouncing wheels, pins that lock the tank's movement, and falling blocks. Later
 * phases are reached through the first one, since the boss takes its place there. For the pins,
 * small helpers clear the field, wait for a fresh band and tap along a pin until it is gone. Pins
 * are kept as handles, so a destroyed one reads as false rather than as a dangling pointer.
 */
#include <fmt/core.h>

#include "battle/display/effects.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The lock is a count, so the tank is held for as long as it is above zero.
bool isLocked() { return ps.S_permission[Lock::Movement] > 0; }

/// The boss reaches its place in the first phase, and stays there.
void advanceTo(int phase) {
  BossFight::enterPhase(0);
  BossFight::enterPhase(phase);
}

TEST(Tesabu, DrillsTurnInwardsAndCogsSpiralApart) {
  for (const auto& [tier, pairs, lastTurn] : {std::tuple{0, 5, -130}, {7, 10, -152}}) {
    BossFight fight(BossId::tesabu, tier);
    fight.enterPhase(0);
    const auto drills = fight.bullets("needle"), cogs = fight.bullets("gear");
    ASSERT_THAT(drills, SizeIs(2 * pairs));
    fight.run(55);
    EXPECT_NEAR(drills[0]->Direction(), -30, 0.01);
    // The two drills of a pair mirror each other about straight down: -30 and -150 are both 60
    // degrees from -90.
    EXPECT_NEAR(drills[1]->Direction(), -150, 0.01);
    EXPECT_NEAR(drills[2 * pairs - 2]->Direction(), lastTurn, 0.01);
    EXPECT_FLOAT_EQ(drills[0]->Speed(), 1.2f * drills[0]->speed);

    // The 55 frames split into 31 at 2 degrees and 24 at 0.7, which makes 78.8 degrees. The
    // distance from the boss is 0.04 of that, 3.152, so it grows in step with the turn.
    const float turned = 31 * 2 + 24 * 0.7f;
    for (const auto& [cog, sense] : {std::pair{cogs[0], -1.f}, {cogs[1], 1.f}})
      EXPECT_LT(length(bossPoint() + polar(cog->angle + sense * turned, 0.04f * turned) - cog->position()),
                0.001);
  }
}

TEST(Tesabu, WheelsComeOnceOnTheTenthFrameAfterTheClearAndAnswerABounceWithAFanAndThenARing) {
  for (const auto& [tier, wheels, ringSparks] : {std::tuple{0, 1, 40}, {7, 2, 70}}) {
    BossFight fight(BossId::tesabu, tier);
    advanceTo(1);
    ASSERT_THAT(fight.bullets("shard_green"), Not(IsEmpty())) << "its first attacking frame has run";
    fight.run(8);
    EXPECT_THAT(fight.bullets("wheel"), IsEmpty());
    fight.run(1);
    ASSERT_THAT(fight.bullets("wheel"), SizeIs(wheels));
    const Handle<basis> wheel = fight.bullets("wheel").at(0);
    EXPECT_EQ(wheel->Speed(), 0);

    ASSERT_TRUE(fight.runUntil([&] { return wheel->VY < 0; }, 200));
    // The place is kept now because the wheel moves on, while the ring 15 frames later must start
    // from where it bounced.
    const Vec2 bounce = wheel->position();
    EXPECT_THAT(fight.bullets("star"), SizeIs(8));
    fight.run(14);
    EXPECT_THAT(fight.bullets("orb"), IsEmpty());
    fight.run(1);
    ASSERT_THAT(fight.bullets("orb"), SizeIs(ringSparks));
    EXPECT_EQ(fight.bullets("orb").at(0)->position(), bounce);
    fight.run(600);
    // The same number after 600 frames shows that the wheels are not sent again.
    EXPECT_THAT(fight.bullets("wheel"), SizeIs(wheels));
  }
}

TEST(Tesabu, APinHoldsTheTankUntilShotDownOrPastTheNextClear) {
  BossFight fight(BossId::tesabu, 0);
  advanceTo(1);
  fight.run(10);
  EXPECT_FALSE(isLocked());
  fight.run(200);
  EXPECT_TRUE(isLocked());

  const Handle<basis> pin = fight.bullets("/pin").at(0);
  // The boss is inactive while the pin is shot at, and is set active again before the lock is
  // checked.
  fight.boss->active = false;
  fight.aimAt(pin->position());
  ps.S_permission[Lock::Volley] = 0;
  ASSERT_TRUE(fight.runUntil([&] { return !pin; }, 1200));
  fight.holdFire();
  fight.boss->active = true;
  fight.run(5);
  EXPECT_FALSE(isLocked());

  ASSERT_TRUE(fight.runUntil(isLocked, 400));
  fight.enterPhase(2);
  // Entering the next phase does not free the tank at once; the lock goes within the five frames
  // after it.
  EXPECT_TRUE(isLocked());
  fight.run(5);
  EXPECT_FALSE(isLocked());
}

/// Leaves only these bullets on the field.
void keepOnly(const std::vector<Handle<basis>>& kept) {
  // An empty list matches nothing, so it wipes the field.
  for (basis* bullet : BossFight::bullets())
    if (std::ranges::find(kept, bullet, &Handle<basis>::get) == kept.end()) bullet->destroy();
}

/// Runs an empty field until the next band, and returns its pins.
std::vector<Handle<basis>> awaitPins() {
  std::vector<basis*> pins;
  for (int frame = 0; frame < 400 && pins.empty(); ++frame) {
    // Clearing comes before the frame is run, so whatever that frame brings is still there to be
    // returned. The result is empty if no band comes within 400 frames.
    keepOnly({});
    BossFight::run(1);
    pins = BossFight::bullets("/pin");
  }
  return {pins.begin(), pins.end()};
}

/// Taps along the part of the pin that is in view and clear of the controls, until a shot has hit it.
bool shootDown(const Handle<basis>& pin, const std::vector<Handle<basis>>& pins) {
  const Rect view = scene().camera.view(runtime().screen());
  for (int frame = 0; frame < 300 && pin; frame += 2) {
    // The aim swings along the pin between -1.1 and 1.1 from its centre. It starts in the middle,
    // reaches one end at frame 30, where the sine is 1, and repeats after 120 frames.
    const Vec2 point = pin->position() + polar(pin->angle, 1.1f * sinDeg(3.f * frame));
    if (view.contains(point) && !Pointers::widgetAt(scene().camera.worldToScreen(runtime().screen())(point)))
      BossFight::tap(BossFight::pointOfWorld(point));
    else
      BossFight::run(2);
    // Removes other bullets that could take the shots meant for this pin, but spares its
    // neighbours, which are tested in their turn.
    keepOnly(pins);
  }
  return !pin;
}

TEST(Tesabu, EveryPinCanBeSeenAndShotFromAnywhereOnTheRoadOnAnyScreen) {
  for (const Vec2 screen : {Vec2{1280, 960}, {1280, 720}, {1600, 720}}) {
    BossFight fight(BossId::tesabu, 7, screen);
    advanceTo(2);
    const Rect view = scene().camera.view(runtime().screen());
    for (const float side : {-1.f, 1.f}) {
      for (const float lockedAt : {-5.5f, -3.f, -1.f, 0.f, 1.5f, 3.5f, 5.5f}) {
        SCOPED_TRACE(fmt::format("{} x {}, from {} to {}", screen.x, screen.y, side, lockedAt));
        fight.holdFire();
        // Set again for each case, so that health lost in one case does not carry over into the
        // next.
        fight.setBossHp(45);
        ps.tankX = side;
        const auto pins = awaitPins();
        ASSERT_THAT(pins, SizeIs(11));
        // The pins are already placed by the tank's earlier position, so this move tests them from
        // somewhere else.
        ps.tankX = lockedAt;
        fight.run(110);
        // True for one position on each side, which gives two pictures per screen size.
        if (lockedAt == 5.5f * side)
          fight.photograph(fmt::format("tesabu-pins-{}x{}{:+}", screen.x, screen.y, side));

        for (const auto& pin : pins) {
          ASSERT_TRUE(pin);
          EXPECT_EQ(pin->Speed(), 0);
          // For side 1 the pins must be more than 1 to the left of the boss, for side -1 more than
          // 1 to the right.
          EXPECT_LT(side * (pin->X - bossPoint().x), -1);
          EXPECT_TRUE(view.contains(pin->position() - polar(pin->angle, 0.2f))) << pin->angle;
          // One hit is now enough, so the test is about reaching the pin and not about wearing it
          // down.
          pin->hp = 1;
        }
        ps.S_permission[Lock::Volley] = 0;
        for (const auto& pin : pins) EXPECT_TRUE(shootDown(pin, pins)) << pin->X << ", " << pin->Y;
      }
    }
  }
}

TEST(Tesabu, BlocksFallOnTheBandWhereverTheTankHasGoneAndCrumble) {
  for (const auto& [tier, warning, blocks, debris] : {std::tuple{0, 260, 6, 50}, {7, 120, 11, 90}}) {
    BossFight fight(BossId::tesabu, tier);
    advanceTo(2);
    // Moves the tank away after the band has been chosen; the warning and the block must stay at
    // -3.
    ps.tankX = 0.5f;
    fight.run(warning - 1);
    EXPECT_EQ(fight.the<EffectDanger>().X, -3);
    EXPECT_THAT(fight.bullets("block"), IsEmpty());
    // Taken one frame before the first block, so that its sound is part of the difference counted
    // at the end.
    const int volleysBefore = fight.audio->timesPlayed(Sfx::Volley);
    fight.run(1);
    const Handle<basis> block = fight.bullets("block").at(0);
    ASSERT_TRUE(fight.runUntil([&] { return block->Speed() == 0; }, 40));
    EXPECT_THAT(fight.bullets("shard"), SizeIs(debris));
    fight.run(20);
    fight.photograph(fmt::format("tesabu-blocks-{}", tier));
    // The inner brackets keep the macro from splitting the braces at their comma.
    EXPECT_EQ(block->position(), (Vec2{-3, -1}));
    EXPECT_NEAR(block->ScaleY, 0.8, 0.001);
    fight.run(10);
    EXPECT_FALSE(block);
    fight.run(40);
    fight.photograph(fmt::format("tesabu-debris-{}", tier));
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::Volley) - volleysBefore, blocks);
  }
}

}  // namespace
}  // namespace pelka
