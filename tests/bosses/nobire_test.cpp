/*
 * Checks a boss whose fireballs, bursts and suns depend on hit points, on the tier and on the
 * clearing of the field. Tests set health or hit points directly through ps or a bullet, then run
 * frames to see the effect. The last phase hides the boss behind a sun, so its true place is read
 * from the boss object, while bossPoint() gives zero.
 */
#include <set>

#include "battle/display/gauges.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::SizeIs;

TEST(Nobire, FireballsSwellAndShrinkAsTheyAreWorn) {
  BossFight fight(BossId::nobire, 0);
  fight.enterPhase(0);
  EXPECT_THAT(fight.bullets("shard"), SizeIs(10));
  basis& ball = *fight.bullets("fireball").at(0);
  fight.run(4);
  EXPECT_FLOAT_EQ(ball.ScaleX, 0.8f);
  fight.run(10);
  // Ten more frames add 1.0, so the ball grows by 0.1 a frame.
  EXPECT_FLOAT_EQ(ball.ScaleX, 1.8f);
  ball.hp /= 2;
  fight.run(1);
  EXPECT_NEAR(ball.ScaleY, 1.15, 0.001);
}

TEST(Nobire, WhirlsALittleOverOneTurnForEachBurst) {
  BossFight fight(BossId::nobire, 7);
  fight.enterPhase(1);
  fight.run(95);
  EXPECT_THAT(fight.bullets("fireball"), SizeIs(15));
  EXPECT_THAT(fight.bullets("petal_red"), SizeIs(3 * 91));
}

TEST(Nobire, SunsComeAfterTheClearEvenWhenItsOwnDrainBeginsThePhase) {
  for (const auto& [tier, suns] : {std::pair{0, 1}, {1, 3}, {7, 5}}) {
    BossFight fight(BossId::nobire, tier);
    fight.enterPhase(1);
    // This is 50.05 percent, just above half, so the boss's own drain carries it over the edge
    // without a shot.
    ps.bossHP = ps.bossHPmax / 2 + ps.bossHPmax / 2000;
    ASSERT_TRUE(fight.runUntil([] { return ps.bossShotDelete > 0; }, 100));
    // Both waits are needed: the counter must first be seen above zero, or this one could pass
    // before the clear began.
    ASSERT_TRUE(fight.runUntil([] { return ps.bossShotDelete <= 0; }, 300));
    fight.run(60);
    ASSERT_THAT(fight.bullets("nobire/sun"), SizeIs(suns));
    const basis& sun = *fight.bullets("nobire/sun").back();
    EXPECT_EQ(sun.tag, Tag::Harmless);
    // A second clear shows that the suns outlast it; by its second frame they have become harmful.
    ps.bossShotDelete = 5;
    fight.run(2);
    EXPECT_THAT(fight.bullets("nobire/sun"), SizeIs(suns));
    EXPECT_EQ(fight.bullets("nobire/sun").at(0)->tag, Tag::Heavy);
  }
}

TEST(Nobire, HidesBehindAnyOfItsSunsAndGivesNothingAway) {
  std::set<float> places;
  for (int seed = 1; seed <= 24; ++seed) {
    BossFight fight(BossId::nobire, 7, Screen::layoutSize, seed);
    fight.enterPhase(2);
    fight.run(12);
    places.insert(fight.boss->X);
    EXPECT_EQ(bossPoint(), Vec2{});
    EXPECT_FALSE(ps.bossEffectBossfield);
    EXPECT_LT(length(fight.the<bosshp_progress>().position() - Vec2{0.2f, 0.5f}), 0.001);
  }
  // The set sorts and drops repeats, so 24 seeds must between them reach just these five places.
  EXPECT_THAT(places, testing::ElementsAre(-6, -3.2f, -0.2f, 3.2f, 6));
}

TEST(Nobire, IsBeatenByShootingThroughItsSun) {
  BossFight fight(BossId::nobire, 0);
  fight.enterPhase(2);
  fight.run(61);  // Until then, shots pass through the sun.
  ps.S_permission[Lock::Volley] = 0;
  fight.aimAt(fight.boss->position());
  const auto bossHits = [&] { return fight.audio->timesPlayed(Sfx::BossHit); };
  const Handle<basis> sun = fight.bullets("nobire/sun").at(0);
  ASSERT_TRUE(fight.runUntil([&] { return bossHits() > 0; }, 6000));
  // The handle still holds, so the first hit came through a shrunken sun and not after its
  // destruction.
  ASSERT_TRUE(sun);
  EXPECT_LT(sun->ScaleX, 3.1f) << "the sun must be worn down from 4.3 first";
  EXPECT_TRUE(fight.runUntil([] { return ps.S_attr == BattleState::Won; }, 4000));
}

}  // namespace
}  // namespace pelka
