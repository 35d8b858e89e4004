/*
 * Plays a boss fight frame by frame and checks the bullets on the field, picked by look. A test
 * builds a BossFight, enters a phase, runs a set number of frames and reads the bullets back.
 * Frame counts add up from one run to the next, so a changed step shifts the checks after it.
 */
#include "battle/player_shots.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(Kesumi, SpiritsAreReleasedOnceAndAllWakeAsFairies) {
  for (const auto& [tier, spirits] : {std::pair{0, 3}, {7, 20}}) {
    BossFight fight(BossId::kesumi, tier);
    fight.enterPhase(0);
    fight.run(199);
    EXPECT_THAT(fight.bullets("spirit"), SizeIs(spirits));
    // The 200th frame turns the whole group at once, so no spirit may be left beside the fairies.
    fight.run(1);
    EXPECT_THAT(fight.bullets("spirit"), IsEmpty());
    EXPECT_THAT(fight.bullets("fairy"), SizeIs(spirits));
    fight.run(70);
    EXPECT_THAT(fight.bullets("drop"), SizeIs(3 * spirits));
  }
}

TEST(Kesumi, AFairyBurstsOnceUnderTwoShotsAndComesBack) {
  BossFight fight(BossId::kesumi, 0);
  fight.enterPhase(0);
  fight.run(340);
  const Vec2 place = fight.bullets("fairy").at(0)->position();
  for (int shot = 0; shot < 2; ++shot) spawnAt<pshot0>(place);
  // With one hit point left, either shot is enough. A burst counted per shot would give six gears
  // rather than three.
  fight.bullets("fairy").at(0)->hp = 1;
  fight.run(1);
  EXPECT_THAT(fight.bullets("fairy"), SizeIs(2));
  EXPECT_THAT(fight.bullets("gear"), SizeIs(3));
  EXPECT_THAT(fight.bullets("spirit"), SizeIs(1));
  fight.run(200);
  EXPECT_THAT(fight.bullets("fairy"), SizeIs(3));

  const auto leavesSomething = [&] { return !fight.bullets("spirit").empty(); };
  fight.setBossHp(70);
  // Looks on each frame, since a spirit that came and went would escape the final count.
  EXPECT_FALSE(fight.runUntil(leavesSomething, 10));
  EXPECT_THAT(fight.bullets(), IsEmpty());
}

TEST(Kesumi, WheelsFanOutAboutTheTankAndSpinRoundTheirCentres) {
  for (const auto& [tier, wheels] : {std::pair{0, 4}, {7, 8}}) {
    BossFight fight(BossId::kesumi, tier);
    fight.enterPhase(1);
    const std::vector<basis*> links = fight.bullets("orb_orange");
    ASSERT_THAT(links, SizeIs(35 * wheels));
    const Vec2 origin = fight.boss->position();
    EXPECT_NEAR(links.front()->angle, aimFrom(origin) - 75, 0.01);
    EXPECT_NEAR(links.back()->angle, aimFrom(origin) + 75, 0.01);

    fight.run(60);
    const Vec2 centre = origin + polar(links[0]->angle, 0.6f);
    // The 35 links form five groups of seven, so index 7 starts the group 72 degrees round. After
    // 60 frames at 17 degrees, 72 + 1020 = 1092, which is 12 degrees past three turns.
    const basis& secondHub = *links[7];
    EXPECT_LT(length(secondHub.position() - (centre - polar(72 + 17 * 60, 0.8f))), 0.001);
    EXPECT_NEAR(length(links[6]->position() - centre), 0.985, 0.176);
  }
}

TEST(Kesumi, TenStillRingsAreLaidAndThenCreepOutward) {
  BossFight fight(BossId::kesumi, 5);
  ps.tankX = -5.5f;
  fight.enterPhase(1);
  const Handle<basis> first = fight.bullets("petal").at(0);
  EXPECT_THAT(fight.bullets("petal"), SizeIs(32));
  float widest = 0;
  for (int frame = 0; frame < 69; ++frame) {
    fight.run(1);
    widest = std::max(widest, length(fight.bullets("petal").back()->position() - fight.boss->position()));
  }
  EXPECT_NEAR(widest, 4.5, 0.001);
  EXPECT_EQ(first->Speed(), 0);
  fight.run(11);
  // Ten steps of half a percent give about 0.2628.
  EXPECT_NEAR(first->Speed(), 0.25 * std::pow(1.005, 10), 1e-4);
}

TEST(Kesumi, TurningRingsAlternateInSenseAndColour) {
  BossFight fight(BossId::kesumi, 0);
  fight.enterPhase(2);
  fight.run(85);
  const std::vector<basis*> cold = fight.bullets("petal_blue"), warm = fight.bullets("petal_yellow");
  ASSERT_THAT(cold, SizeIs(6 * 15));
  ASSERT_THAT(warm, SizeIs(6 * 15));
  // With 15 petals to a ring, index 15 opens the second ring of its colour.
  EXPECT_FLOAT_EQ(cold[15]->angle, -4);
  EXPECT_FLOAT_EQ(warm[15]->angle, 4);
  EXPECT_FLOAT_EQ(warm.back()->speed, 1);
}

}  // namespace
}  // namespace pelka
