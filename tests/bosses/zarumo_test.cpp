/*
 * Steps one boss through its phases at chosen tiers and health, and checks bullets, sounds and
 * size at exact frames. The later phases are entered by way of phase 0. Attacks whose frame is not
 * fixed are awaited with runUntil, whose limit of 600 frames turns a missing attack into a failed
 * test.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(Zarumo, TheRollAlternatesAndGainsAnAimedRingFromNinetyPercent) {
  BossFight fight(BossId::zarumo, 0);
  fight.enterPhase(0);
  EXPECT_THAT(fight.bullets("orb"), SizeIs(24));
  EXPECT_THAT(fight.bullets("star"), SizeIs(15));
  fight.run(16);
  EXPECT_THAT(fight.bullets("petal_green"), SizeIs(2 * 18));

  // Counts the orbs whose scale is exactly 1, which stand for the aimed ring. Health drops to 89
  // before the blue roll, but the ring comes only with the green roll after it.
  const auto aimed = [] { return std::ranges::count(BossFight::bullets("orb"), 1.f, &basis::ScaleX); };
  fight.setBossHp(89);
  fight.run(16);
  EXPECT_THAT(fight.bullets("petal_blue"), SizeIs(18));
  EXPECT_EQ(aimed(), 0);
  fight.run(16);
  EXPECT_THAT(fight.bullets("petal_green"), SizeIs(3 * 18));
  EXPECT_EQ(aimed(), 18);
}

TEST(Zarumo, LeapsAtFullSizeAndOnlyTheSlowestLeapsDropAFan) {
  for (const auto& [tier, fans] : {std::pair{0, 1}, {1, 1}, {2, 0}, {7, 0}}) {
    SCOPED_TRACE(tier);
    BossFight fight(BossId::zarumo, tier);
    fight.enterPhase(0);
    fight.enterPhase(1);
    EXPECT_EQ(fight.boss->ScaleY, 1);
    const auto attacks = [&] {
      return fight.audio->timesPlayed(Sfx::Whoosh) + fight.audio->timesPlayed(Sfx::Landing);
    };
    ASSERT_TRUE(fight.runUntil([&] { return attacks() == 3; }, 600));
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::Whoosh), fans);
    fight.enterPhase(2);
    EXPECT_EQ(fight.boss->ScaleY, 0.5f);
  }
}

TEST(Zarumo, TheFanFallsThreeTimesFromAboveEvenTheLowestView) {
  BossFight fight(BossId::zarumo, 0, {1600, 720});
  fight.enterPhase(0);
  fight.enterPhase(1);
  ASSERT_TRUE(fight.runUntil([] { return !BossFight::bullets("boom").empty(); }, 600));
  const Vec2 top = fight.boss->position();
  fight.run(144);
  const auto booms = fight.bullets("boom");
  ASSERT_THAT(booms, SizeIs(9));
  // The ninth boom has just been fired, so it still sits where the boss was when the first one
  // appeared.
  EXPECT_EQ(booms.back()->position(), top);
  EXPECT_NEAR(booms.back()->angle, aimFrom(top) + 15, 0.01);
  fight.run(120);
  fight.photograph("zarumo-fan");
}

TEST(Zarumo, AFrogletSpitsFacesItsWayAndGoesAtItsNinthBounce) {
  BossFight fight(BossId::zarumo, 0);
  fight.enterPhase(0);
  fight.enterPhase(2);
  ASSERT_THAT(fight.bullets("froglet"), SizeIs(6));
  const Handle<basis> froglet = fight.bullets("froglet").at(1);
  EXPECT_FLOAT_EQ(froglet->angle, 80);
  fight.boss->active = false;
  fight.run(149);
  EXPECT_THAT(fight.bullets("drop"), IsEmpty());
  fight.run(1);
  EXPECT_THAT(fight.bullets("drop"), SizeIs(12));

  ASSERT_LT(froglet->VY, 0);
  // Starts at one because the froglet set out at 80 degrees and already moves downwards here.
  int bounces = 1;
  float lowest = 0, highest = 0;
  for (int frame = 0; frame < 4000 && froglet; ++frame) {
    const Vec2 before{froglet->VX, froglet->VY};
    ASSERT_LT(froglet->ScaleX * before.x, 0);
    lowest = std::min(lowest, froglet->Y);
    highest = std::max(highest, froglet->Y);
    fight.run(1);
    // A change in either velocity component is one bounce, so a corner counts as two. The frame
    // that removes the froglet is not counted, which is why the sum is 8 and not 9.
    if (froglet) bounces += (froglet->VX != before.x) + (froglet->VY != before.y);
  }
  EXPECT_FALSE(froglet);
  EXPECT_EQ(bounces, 8);
  EXPECT_NEAR(highest + lowest, 1, 0.03) << "only the floor has no margin";
}

}  // namespace
}  // namespace pelka
