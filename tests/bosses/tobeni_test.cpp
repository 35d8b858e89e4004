/*
 * Checks buoys on an orbit, green fans, light strikes and a turning beam. The tests follow single
 * bullets by handle over runs whose lengths are worked out from the tier's own timings. Angles are
 * compared with the direction to the tank, so the tank has to stay put between the shot and the
 * check.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(Tobeni, BuoysFlyOneOrbitAndTheirWakeLingers) {
  for (const auto& [tier, buoys, orbit, wakeInterval] : {std::tuple{0, 4, 320, 10}, {7, 9, 240, 4}}) {
    BossFight fight(BossId::tobeni, tier);
    fight.enterPhase(0);
    ASSERT_THAT(fight.bullets("buoy"), SizeIs(buoys));
    const Handle<basis> buoy = fight.bullets("buoy").at(0);
    const Vec2 start = buoy->position();
    fight.run(wakeInterval + 1);
    ASSERT_THAT(fight.bullets("flake"), SizeIs(buoys));
    const Handle<basis> wake = fight.bullets("flake").at(0);
    fight.run(80);
    EXPECT_FLOAT_EQ(wake->Speed(), 0.02f);
    EXPECT_THAT(fight.bullets("petal_red"), IsEmpty());
    fight.run(30);
    EXPECT_NEAR(wake->Speed(), 0.52, 0.001);
    // Brings the total to one frame short of the orbit. At tier 0 that is 11 + 80 + 30 + 198 = 319
    // of 320, with the buoy almost back at its start.
    fight.run(orbit - wakeInterval - 112);
    ASSERT_TRUE(buoy);
    EXPECT_LT(length(buoy->position() - start), 0.1);
    EXPECT_THAT(fight.bullets("petal_red"), testing::Not(IsEmpty()));
    fight.run(1);
    EXPECT_FALSE(buoy);
  }
}

TEST(Tobeni, FansAlternateBetweenNarrowAndWide) {
  BossFight fight(BossId::tobeni, 0);
  fight.enterPhase(0);
  fight.enterPhase(1);
  fight.run(50);
  std::vector<float> offsets;
  for (const basis* bullet : fight.bullets("petal_green"))
    offsets.push_back(bullet->angle - aimFrom(bossPoint()));
  // Reads as three fans in the order fired: two petals, three wider ones, then two again.
  EXPECT_THAT(offsets, testing::Pointwise(testing::FloatNear(0.01f), {-30, 30, -45, 0, 45, -30, 30}));
}

TEST(Tobeni, LightStrikesFromAboveOnTheMarksAndSlantsInLateStages) {
  BossFight fight(BossId::tobeni, 7);
  fight.enterPhase(1);
  float widestSlant = 0;
  for (int wave = 0; wave < 8; ++wave) {
    fight.run(88);
    for (const basis* strike : fight.bullets("strike")) {
      // The lower end of the strike, 4.15 along its angle from the centre; it must rest on a mark.
      const Vec2 foot = strike->position() + polar(strike->angle, 4.15f);
      EXPECT_TRUE(std::ranges::any_of(fight.bullets("mark"),
                                      [&](basis* m) { return length(m->position() - foot) < 0.01f; }));
      EXPECT_NEAR(foot.y, -2.3, 0.01);
      // Straight down is -90, so adding 90 leaves the slant. The largest over eight waves is kept,
      // as a single wave may slant little.
      widestSlant = std::max(widestSlant, std::abs(strike->angle + 90));
    }
  }
  // Also fails if no strike ever came, since the value would still be 0.
  EXPECT_GT(widestSlant, 10);
  EXPECT_LT(widestSlant, 17.82);
}

TEST(Tobeni, TheBeamHarmsOnlyWhileItFiresAndTurnsAfterTheTank) {
  for (const auto& [tier, end, maxspeed] : {std::tuple{0, 240, 1.f}, {7, 350, 1.8f}}) {
    BossFight fight(BossId::tobeni, tier);
    fight.enterPhase(0);
    // Set before the phase begins, so that the beam starts out aimed to the left.
    ps.tankX = -5;
    fight.enterPhase(2);
    const Handle<basis> beam = fight.bullets("beam").at(0);
    fight.run(129);
    EXPECT_EQ(ps.P_invincible, 0);
    fight.run(1);
    // Invincibility above zero shows that the 130th frame was the first to hurt the tank.
    EXPECT_GT(ps.P_invincible, 0);

    ps.tankX = 5;
    const float before = beam->angle;
    fight.run(1);
    EXPECT_NEAR(beam->angle - before, 0.75f * maxspeed, 0.001);
    // With the 131 frames already run this ends on the last harmful one, 240 or 350.
    fight.run(end - 131);
    fight.photograph("tobeni-beam" + std::to_string(tier));
    EXPECT_EQ(beam->tag, Tag::Heavy);
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::Thunder), 1);
    fight.run(1);
    EXPECT_EQ(beam->tag, Tag::Harmless);
    fight.run(30);
    EXPECT_FALSE(beam);
  }
}

}  // namespace
}  // namespace pelka
