/*
 * Checks bubbles around the tank, a row of falling anchors and the flowers of the last phase. The
 * flower tests read `blank`, whose hundreds give a petal's spoke, and count petals to tell laying
 * from pausing. Expected totals depend on tier, since both spokes and petals grow with it.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::SizeIs;

TEST(Henoha, BubblesSurroundTheTankAndThenSink) {
  BossFight fight(BossId::henoha, 0);
  fight.enterPhase(0);
  const std::vector<basis*> bubbles = fight.bullets("orb");
  ASSERT_THAT(bubbles, SizeIs(36));
  for (const basis* bubble : bubbles) EXPECT_NEAR(length(bubble->position() - tankPoint()), 2.4, 0.29);
  const Handle<basis> above = bubbles[4];
  fight.run(70);
  EXPECT_NEAR(above->VY, -0.25, 1e-5);
}

TEST(Henoha, ARowOfAnchorsSpansTheRoadAndEachSplashesOnce) {
  for (const auto& [tier, anchors, drops] : {std::tuple{0, 5, 10}, {7, 12, 30}}) {
    BossFight fight(BossId::henoha, tier);
    fight.enterPhase(1);
    // One anchor appears every seven frames. Five of them stand 3 units apart between -6 and 6.
    fight.run(7 * anchors);
    const std::vector<basis*> row = fight.bullets("anchor");
    ASSERT_THAT(row, SizeIs(anchors));
    EXPECT_NEAR(row.front()->X, -6, 1e-4);
    EXPECT_NEAR(row.back()->X, 6, 1e-4);

    const Handle<basis> first = row.front();
    ASSERT_TRUE(fight.runUntil([&] { return first->Y < -1; }, 700));
    fight.run(3);
    EXPECT_THAT(fight.bullets("drop"), SizeIs(drops));
    fight.run(55);
    // An anchor that has sunk past -1 is set back to exactly -1 and stays about 60 frames, without
    // splashing again.
    EXPECT_EQ(first->Y, -1);
    fight.run(3);
    EXPECT_FALSE(first);
  }
}

TEST(Henoha, AFlowerLaysEachOfItsSpokesOnceWhetherTheirNumberIsOddOrEven) {
  for (const auto& [tier, spokes, petalsInASpoke] : {std::tuple{0, 20, 6}, {1, 21, 6}}) {
    BossFight fight(BossId::henoha, tier);
    fight.enterPhase(2);
    fight.run(spokes / 2 + 5);  // Into the pause after the flower.
    fight.photograph("henoha-flower-" + std::to_string(tier));
    std::map<int, int> flower, expected;
    // A petal with a `blank` of 305 counts for spoke 3. Comparing whole maps catches a spoke left
    // out as well as one laid twice, which a plain total could hide.
    for (const basis* petal : fight.bullets("petal")) ++flower[toInt(petal->blank) / 100];
    for (int spoke = 0; spoke < spokes; ++spoke) expected[spoke] = petalsInASpoke;
    EXPECT_EQ(flower, expected) << "tier " << tier;
  }
}

TEST(Henoha, PetalsBeyondTheSpeedTableTakeItsLastCap) {
  BossFight fight(BossId::henoha, 7);
  ps.tankX = 5.5f;
  fight.enterPhase(2);
  const std::vector<basis*> spokes = fight.bullets("petal");
  ASSERT_THAT(spokes, SizeIs(2 * 15));
  const std::vector<Handle<basis>> spoke(spokes.begin(), spokes.begin() + 15);
  for (int frame = 0; frame < 400; ++frame) {
    // Held in place, the petals cannot leave the field, while their speed still climbs to its cap.
    // The tank was moved aside for the same stretch.
    for (const Handle<basis>& petal : spoke) petal->setPosition({0, 2});
    fight.run(1);
  }
  // Places 11 and 14 share the cap of 1.8, so a place beyond the table's end reads its last entry.
  for (const auto& [place, cap] : {std::pair{0, 1.0}, {2, 0.8}, {11, 1.8}, {14, 1.8}})
    EXPECT_NEAR(spoke[place]->Speed(), cap, 0.006) << place;
}

TEST(Henoha, DivesBetweenFlowersForLessTimeAsItWeakens) {
  for (const auto& [percent, pause, dives] : {std::tuple{20.f, 20, true}, {5.f, 7, false}}) {
    BossFight fight(BossId::henoha, 7);
    fight.enterPhase(2);
    fight.setBossHp(percent + 0.2f);
    // Two spokes are out on entering; the other 43 come two a frame, which takes 22 frames.
    fight.run(22);  // The rest of its 45 spokes.
    const std::size_t petals = fight.bullets("petal").size();
    fight.run(2);
    // During a dive the boss is parked at (15, 15), far outside the field.
    EXPECT_EQ((bossPoint() == Vec2{15, 15}), dives);
    // Stops one frame short of the pause's end: 2 + 17 of 20 frames, or 2 + 4 of 7. The next frame
    // lays two new spokes of 15 petals.
    fight.run(pause - 3);
    EXPECT_THAT(fight.bullets("petal"), SizeIs(petals));
    EXPECT_NEAR(fight.boss->Y, 2, 0.5);
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::Shimmer), dives ? 1 : 0);
    fight.run(1);
    EXPECT_THAT(fight.bullets("petal"), SizeIs(petals + 30));
  }
}

}  // namespace
}  // namespace pelka
