/*
 * Checks the three phases in turn: dolls that fly out and explode, walls that lunge from the
 * sides, and acrobats that land along the road. The tests pick out single bullets by their place
 * in the list, so they also rely on the order in which an attack creates them. Handles follow the
 * bullets whose end is awaited.
 */
#include "battle/player_shots.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(Doruki, BombDollsFlyToTheirRingsAndBlow) {
  struct Case {
    int tier, dolls, lowInSecondRing;
    float radius, direction, blastScale;
    int cogs;
  };
  for (const Case& c : {Case{0, 20, 10, 3.6f, -80, 2.2f, 9}, Case{7, 56, 15, 3, -95.56f, 3, 21}}) {
    BossFight fight(BossId::doruki, c.tier);
    fight.enterPhase(0);
    const auto dolls = fight.bullets();
    ASSERT_THAT(dolls, SizeIs(c.dolls));
    const Handle<basis> doll = dolls[c.lowInSecondRing];
    // With the other dolls gone, the blast and gears counted below can come only from this one.
    for (basis* other : dolls)
      if (other != doll.get()) other->destroy();

    const Vec2 start = doll->position();
    fight.run(49);
    // The flight takes 50 frames, so after 49 the doll has covered 3.528 of 3.6 units at tier 0.
    EXPECT_NEAR(length(doll->position() - start), c.radius * 49 / 50, 0.001);
    EXPECT_NEAR(angleOf(doll->position() - start), c.direction, 0.01);
    fight.run(81);
    EXPECT_FLOAT_EQ(fight.bullets("bomb_blast").at(0)->ScaleX, c.blastScale);
    ASSERT_TRUE(fight.runUntil([&] { return !doll; }, 30));
    EXPECT_THAT(fight.bullets("gear"), SizeIs(c.cogs));
  }
}

TEST(Doruki, WallsLungeInTurnEvenWhenTheDrainBeganThePhase) {
  for (const auto& [tier, reach] : {std::pair{0, 4.096f}, {7, 7.424f}}) {
    BossFight fight(BossId::doruki, tier);
    fight.enterPhase(0);
    fight.setBossHp(75.01f);
    ASSERT_TRUE(fight.runUntil([&] { return !fight.bullets("wall_doll").empty(); }, 300));
    const auto walls = fight.bullets("wall_doll");
    ASSERT_THAT(walls, SizeIs(32));
    const Handle<basis> left = walls[0], right = walls[1];
    // The walls rest at 11.6 on either side. At tier 0 the lunge ends at 11.6 - 4.096 = 7.504,
    // with 0.001 allowed for rounding.
    const float deepest = 11.6f - reach + 0.001f;
    ASSERT_TRUE(fight.runUntil([&] { return left->X > -deepest; }, 200));
    EXPECT_FLOAT_EQ(right->X, 11.6f);
    ASSERT_TRUE(fight.runUntil([&] { return right->X < deepest; }, 110));
    // By the time the right wall is fully out, the left one is back at rest.
    EXPECT_NEAR(left->X, -11.6, 0.001);
  }
}

TEST(Doruki, WallsStopShotsAndReachTheTankOnlyWhenTheyLunge) {
  BossFight fight(BossId::doruki, 0);
  ps.tankX = 5.5f;
  fight.enterPhase(1);
  fight.run(200);
  // The tank stands near the right wall for 200 frames unhurt; the heavy hit may come only with
  // the lunge below.
  EXPECT_EQ(fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);

  ps.P_shotoffset = 900'000;
  const Handle<pshot0> shot = &spawnAt<pshot0>({6.3f, 2});
  spawnAt<pshot0>({6.3f, 2});
  fight.run(1);
  EXPECT_FALSE(shot);
  fight.run(120);
  // Two shots with the offset at 900,000 have not cost the wall a single doll.
  EXPECT_THAT(fight.bullets("wall_doll"), SizeIs(32));
  EXPECT_GT(fight.audio->timesPlayed(Sfx::TankHeavyHit), 0);
}

TEST(Doruki, AcrobatsLandAlongTheRoadButABrokenOneOnlyBlasts) {
  BossFight fight(BossId::doruki, 0);
  ps.tankX = 5.5f;
  fight.enterPhase(2);
  fight.run(100);
  const auto acrobats = fight.bullets("acrobat");
  ASSERT_THAT(acrobats, SizeIs(40));
  // `blank` holds the landing place. Steps of 0.65 from -6.5 put number 19 at 5.85; number 21 is
  // the second of another pass from the left, at -5.85.
  EXPECT_NEAR(acrobats[19]->blank, 5.85, 0.001);
  EXPECT_NEAR(acrobats[21]->blank, -5.85, 0.001);

  // Falls just short of a fifth of its health, which breaks it in the next frame. It leaves a
  // blast but no stars, unlike the one that lands below.
  acrobats[1]->hp = acrobats[1]->hp / 5 - 1;
  fight.run(1);
  EXPECT_THAT(fight.bullets("acrobat"), SizeIs(39));
  EXPECT_THAT(fight.bullets("bomb_blast"), SizeIs(1));
  EXPECT_THAT(fight.bullets("star"), IsEmpty());

  const Handle<basis> first = acrobats[0];
  ASSERT_TRUE(fight.runUntil([&] { return !first; }, 345));
  const Vec2 landing = fight.bullets("bomb_blast").at(0)->position();
  EXPECT_NEAR(landing.x, -6.5, 0.5);
  EXPECT_NEAR(landing.y, -2.1, 0.11);
  EXPECT_THAT(fight.bullets("star"), SizeIs(4));
}

}  // namespace
}  // namespace pelka
