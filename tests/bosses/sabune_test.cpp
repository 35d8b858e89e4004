/*
 * Checks how rings, glass and spiral lights move and change with time. Most tests take a handle to
 * one bullet, then run uneven steps and compare its speed, direction or tag at each stop. The
 * stops sit on both sides of a change, so moving one by a frame can break a check.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::SizeIs;

TEST(Sabune, RingsCurveApartAndSlowToACrawl) {
  BossFight fight(BossId::sabune, 0);
  fight.enterPhase(0);
  const auto rings = fight.bullets();
  ASSERT_THAT(rings, SizeIs(12));
  // The 12 bullets are two rings of six, so index 6 is the first of the ring that curves the other
  // way.
  const Handle<basis> clockwise = rings[0], counterClockwise = rings[6];
  fight.run(29);
  EXPECT_NEAR(clockwise->Speed(), 2.4, 0.001);
  fight.run(71);
  EXPECT_NEAR(clockwise->Direction(), -40, 0.01);
  EXPECT_NEAR(counterClockwise->Direction(), 40, 0.01);
  EXPECT_NEAR(clockwise->Speed(), 2.1, 0.001);
}

TEST(Sabune, LaysGlassFasterAndFromMoreEmittersWithTheTier) {
  // Each product is emitters times pieces laid by one of them, such as 5 * 31 = 155 at tier 6.
  for (const auto& [tier, laid] : {std::pair{0, 2 * 21}, {6, 5 * 31}, {7, 6 * 34}}) {
    BossFight fight(BossId::sabune, tier);
    fight.enterPhase(1);
    fight.run(33);
    EXPECT_THAT(fight.bullets("shard"), SizeIs(laid)) << "tier " << tier;
  }
}

TEST(Sabune, GlassWaitsThenBacksAwayFasterEveryFourthFrame) {
  BossFight fight(BossId::sabune, 0);
  fight.enterPhase(1);
  const Handle<basis> glass = fight.bullets().at(0);
  // The stops fall on frames 61, 62, 65 and 66: still at rest, first push, unchanged, then 0.04
  // faster after four frames.
  for (const auto& [frames, speed] : {std::pair{61, 0.}, {1, 0.17}, {3, 0.17}, {1, 0.21}}) {
    fight.run(frames);
    EXPECT_NEAR(glass->Speed(), speed, 0.001);
  }
  EXPECT_NEAR(glass->Direction(), -90, 0.01);
}

TEST(Sabune, SpiralsAlternateInSenseAndStagger) {
  BossFight fight(BossId::sabune, 7);
  fight.enterPhase(2);
  fight.run(150);
  const auto lights = fight.bullets();
  ASSERT_THAT(lights, SizeIs(120));
  EXPECT_EQ(lights[0]->blank, 25'000);
  EXPECT_EQ(lights[59]->blank, 25'059);
  EXPECT_EQ(lights[60]->blank, 25'080);
  // The second arm counts down from 80, so its 60th light has 80 - 59 = 21, while the first arm
  // counts up from 0 to 59.
  EXPECT_EQ(lights[119]->blank, 25'021);
  EXPECT_LT(lights[0]->Y, ps.bossY);
  EXPECT_GT(lights[60]->Y, ps.bossY);
}

TEST(Sabune, LightsAreHollowGhostsForTheEndOfEachSecond) {
  BossFight fight(BossId::sabune, 0);
  fight.enterPhase(2);
  const Handle<basis> light = fight.bullets().at(5);
  // In total frames, the light is solid at 45, a ghost from 46 to 65, solid at 66 and a ghost
  // again by 107.
  for (const auto& [frames, isGhost] :
       {std::pair{45, false}, {1, true}, {19, true}, {1, false}, {41, true}}) {
    fight.run(frames);
    EXPECT_EQ(light->tag, isGhost ? Tag::Ghost : Tag::Normal);
    EXPECT_EQ(light->picture->name.starts_with("bullets/ring"), isGhost);
  }
  EXPECT_GT(fight.audio->timesPlayed(Sfx::Twinkle), 0);
}

}  // namespace
}  // namespace pelka
