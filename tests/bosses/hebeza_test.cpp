/*
 * Checks the chips of the first phase, the sliding and falling blocks of the second and the frozen
 * spray of the last. The block tests start from the warnings and then follow position, pushes and
 * the sound of a heavy hit on the tank. Frame counts matter throughout, as blocks and frost appear
 * at fixed times after the phase begins.
 */
#include "battle/display/effects.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::Each;
using testing::IsEmpty;
using testing::Property;
using testing::SizeIs;

TEST(Hebeza, ChipsStallAndVeerByTheirBlank) {
  BossFight fight(BossId::hebeza, 4);
  fight.enterPhase(0);
  const std::vector<basis*> chips = fight.bullets("shard");
  ASSERT_THAT(chips, SizeIs(11 * 3));
  // Each of the 11 directions has three chips in a row, so index 12 is the first chip of the
  // fifth.
  const Handle<basis> fifth = chips[4 * 3];
  EXPECT_EQ(fifth->angle, 4 * 32);
  fight.run(50);
  // 128 + 60 is 188, which `Direction` reports as -172.
  EXPECT_NEAR(fifth->Direction(), 4 * 32 + 60 - 360, 0.01);
  EXPECT_FLOAT_EQ(fifth->Speed(), 1.5f);
}

TEST(Hebeza, BlocksFollowTheirWarningsAndKeepToTheGround) {
  for (const auto& [tier, blocks] : {std::pair{0, 1}, {1, 2}, {7, 3}}) {
    BossFight fight(BossId::hebeza, tier);
    fight.enterPhase(1);
    EXPECT_THAT(scene().all<EffectDanger>(), SizeIs(blocks));
    fight.run(89);
    EXPECT_THAT(fight.bullets("block"), IsEmpty());
    fight.run(2);
    const std::vector<basis*> set = fight.bullets("block");
    ASSERT_THAT(set, SizeIs(blocks));
    fight.run(540);
    for (const basis* block : set) {
      // The ground lies at -1.1, and a block's centre is half its height above it.
      EXPECT_FLOAT_EQ(block->Y, 0.5f * block->ScaleY - 1.1f);
      EXPECT_EQ(block->Angle, 0);
    }
    EXPECT_GT(fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);
  }
}

TEST(Hebeza, BlocksFromAboveDoNotPileUp) {
  BossFight fight(BossId::hebeza, 5);
  fight.enterPhase(1);
  // Angle 270 marks a block that came from above. One of height 2 rests with its centre at -0.1;
  // another stacked on it would lie higher.
  const auto restsInTheMiddle = [](const basis* block) { return block->angle == 270 && block->Y < -0.099f; };
  fight.run(700);
  for (int landing = 0; landing < 3; ++landing) {
    EXPECT_EQ(std::ranges::count_if(fight.bullets("block"), restsInTheMiddle), 1);
    fight.run(280);
  }
}

TEST(Hebeza, ShotsPushABlockAwayFromTheTankAndNeverBreakIt) {
  BossFight fight(BossId::hebeza, 5);
  fight.enterPhase(1);
  fight.run(91);
  ps.P_knockback = 100;
  const auto pushOf = [](basis& block) {
    const Vec2 before = block.position();
    // No health is left, so any ordinary bullet's breaking point is passed; the block must merely
    // move.
    block.hp = 0;
    block.takeShot();
    EXPECT_FALSE(block.isDestroyed());
    return block.position() - before;
  };
  basis &left = *fight.bullets("block").at(0), &top = *fight.bullets("block").at(2);
  EXPECT_LT(length(pushOf(left) - Vec2{-0.15f, 0}), 1e-5);
  // On the tank's other side the same block is pushed the other way.
  left.X = ps.tankX + 1;
  EXPECT_LT(length(pushOf(left) - Vec2{0.15f, 0}), 1e-5);
  EXPECT_LT(length(pushOf(top) - Vec2{0, 0.1f}), 1e-5);
}

TEST(Hebeza, ANewTankCanHoldOffTheFirstBlock) {
  BossFight fight(BossId::hebeza, 0);
  fight.enterPhase(1);
  ps.tankX = 0;
  ps.S_permission[Lock::Volley] = 0;
  // Steady fire low to the left must keep the block off for all 700 frames.
  fight.aimAt({-6, -0.8f});
  fight.run(700);
  EXPECT_EQ(fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);
}

TEST(Hebeza, ASprayFreezesAtOnceAndIsFollowedByRings) {
  BossFight fight(BossId::hebeza, 0);
  fight.enterPhase(2);
  fight.run(89);
  EXPECT_THAT(fight.bullets("frost"), IsEmpty());
  EXPECT_THAT(fight.bullets("petal"), IsEmpty());
  fight.run(1);
  // Spray and freezing fall in the same frame: the orbs are gone and the frost is there at once.
  EXPECT_THAT(fight.bullets("orb"), IsEmpty());
  EXPECT_THAT(fight.bullets("petal"), SizeIs(2 * 2 * 6));
  ASSERT_GT(fight.bullets("frost").size(), 100);
  fight.run(49);
  EXPECT_THAT(fight.bullets("frost"), Each(Property(&basis::Speed, 0)));
  fight.run(11);
  // The frost lies still for 49 frames, starts at 0.1 in the fiftieth and grows by 4 percent in
  // each of the next ten, to about 0.148.
  EXPECT_NEAR(fight.bullets("frost").at(0)->Speed(), 0.1 * std::pow(1.04, 10), 1e-4);
}

}  // namespace
}  // namespace pelka
