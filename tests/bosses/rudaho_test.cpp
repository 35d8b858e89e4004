/*
 * Covers rain, lens lasers, a comet, and a sun with a moon that come in successive phases. Several
 * tests count frames from the start of a phase, and entering a phase already runs its first
 * attacking frame, so that one belongs to the count. Hits on the tank are counted by the sound
 * they play.
 */
#include "battle/player_shots.h"
#include "core/tables/enemy.h"
#include "core/util.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(Rudaho, RainSpansTheFieldAndSlowsToACrawl) {
  for (const auto& [tier, drops] : {std::pair{0, 24}, {7, 48}}) {
    BossFight fight(BossId::rudaho, tier);
    fight.enterPhase(0);
    fight.run(120);
    const std::vector<basis*> rain = fight.bullets("raindrop");
    ASSERT_THAT(rain, SizeIs(drops));
    EXPECT_NEAR(rain.front()->X, -6.5, 0.001);
    EXPECT_NEAR(rain.back()->X, 6.5, 0.001);
    EXPECT_NEAR(rain.back()->Speed(), 0.346, 0.004);
  }
}

TEST(Rudaho, LasersHarmOnlyWhereAndWhileTheyShine) {
  constexpr float lensX = 1.55f, tankRadius = 0.42f, laserHalfWidth = 0.13f;
  // The tank's edge meets the laser's edge at 1.55 - 0.42 - 0.13 = 1.0, so 0.98 must miss and 1.02
  // must be hit.
  constexpr float grazing = lensX - tankRadius - laserHalfWidth;
  BossFight fight(BossId::rudaho, 1);
  ps.tankX = 0;
  fight.enterPhase(0);
  const auto hits = [&] { return fight.audio->timesPlayed(Sfx::TankHeavyHit); };
  ps.tankX = lensX;
  fight.run(80);
  // Right under the lens and still unhurt, because the laser has not begun to shine.
  EXPECT_EQ(hits(), 0);
  ps.tankX = grazing - 0.02f;
  fight.run(30);
  fight.photograph("rudaho-lasers");
  EXPECT_EQ(hits(), 0);
  ps.tankX = grazing + 0.02f;
  fight.run(5);
  EXPECT_EQ(hits(), 1);
  fight.run(36);
  EXPECT_THAT(fight.bullets("starlight"), IsEmpty());
  EXPECT_THAT(fight.bullets("lens"), IsEmpty());
}

TEST(Rudaho, CometDustHangsBelowItAndFansComeThreeTimes) {
  BossFight fight(BossId::rudaho, 0);
  fight.enterPhase(1);
  fight.run(80);
  EXPECT_THAT(fight.bullets("orb_blue"), SizeIs(30));
  const std::vector<basis*> dust = fight.bullets("star_yellow");
  ASSERT_THAT(dust, SizeIs(10));
  EXPECT_NEAR(dust.front()->X, fight.bullets("comet").at(0)->X, 0.001);
  // Dust that sinks 0.03 a frame for 72 frames from 3.75 is at 1.59.
  EXPECT_NEAR(dust.front()->Y, 3.75 - 72 * 0.03, 0.001);
}

TEST(Rudaho, TheSunAndTheMoonComeOnTheTenthFrameAfterTheClear) {
  BossFight fight(BossId::rudaho, 0);
  fight.enterPhase(2);
  ASSERT_THAT(fight.bullets("lens"), SizeIs(4)) << "its first attacking frame has run";
  // Frames two to nine; the next run is the tenth.
  fight.run(8);
  EXPECT_THAT(fight.bullets("rudaho/sun"), IsEmpty());
  EXPECT_THAT(scene().all<pshot_moon>(), IsEmpty());
  fight.run(1);
  EXPECT_THAT(fight.bullets("rudaho/sun"), SizeIs(1));
  EXPECT_THAT(scene().all<pshot_moon>(), SizeIs(1));
}

TEST(Rudaho, TheSunSweepsInItsPeriodAndOutlastsShotsAndClears) {
  for (const auto& [tier, ringSize, halfSweep] : {std::tuple{0, 6, 270}, {7, 10, 144}}) {
    BossFight fight(BossId::rudaho, tier);
    fight.enterPhase(2);
    ASSERT_TRUE(fight.runUntil([&] { return !fight.bullets("rudaho/sun").empty(); }, 10));
    const Handle<basis> sun = fight.bullets("rudaho/sun").at(0);
    fight.run(4);
    EXPECT_THAT(fight.bullets("petal_orange"), SizeIs(2 * ringSize));
    ps.bossShotDelete = 10;
    fight.run(5);
    spawnAt<pshot0>(sun->position());
    // The 4 and 5 frames already run are taken off, so the sun is checked exactly at half its
    // sweep, after 270 or 144 frames.
    fight.run(halfSweep - 9);
    ASSERT_TRUE(sun);
    // Its hit points still equal the starting value, so the shot placed on it took nothing.
    EXPECT_EQ(sun->hp, Util::sTs(0, ps.S_stageNumber));
    EXPECT_FLOAT_EQ(sun->X, -5.5f);
    EXPECT_THAT(scene().all<pshot_moon>(), SizeIs(1));
  }
}

TEST(Rudaho, TheMoonErasesSunbeamsAndNothingElse) {
  BossFight fight(BossId::rudaho, 3);
  fight.enterPhase(2);
  fight.run(150);
  const Vec2 moon = fight.the<pshot_moon>().position();
  for (const std::string_view look : {"petal_orange", "star_violet"}) {
    const Handle<basis> bullet = fight.bullets(look).back();
    bullet->setPosition(moon);
    fight.run(1);
    // The handle is empty only if the moon erased the bullet, which must hold for the orange petal
    // and fail for the violet star.
    EXPECT_EQ(!bullet, look == "petal_orange");
  }
}

}  // namespace
}  // namespace pelka
