/*
 * Plays the three phases of one boss frame by frame and checks the bullets that appear. A test
 * builds a BossFight, enters a phase and often sets the boss inactive, so that bullets already
 * there can be followed without new ones from the boss. Frame counts are exact: a long run
 * followed by run(1) pins a change to a single frame.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;

TEST(Yabone, ASeedSowsEverFasterDownToItsShortestIntervals) {
  BossFight fight(BossId::yabone, 0);
  fight.enterPhase(0);
  fight.boss->active = false;
  const auto seeds = fight.bullets("seed");
  ASSERT_THAT(seeds, SizeIs(3));
  EXPECT_NEAR(seeds[1]->angle, aimFrom(bossPoint()), 0.01);
  seeds[0]->destroy();
  seeds[2]->destroy();
  seeds[1]->MulVelocity(0);

  std::vector<int> gaps;
  // gap counts the frames since the last new bullet. A changed last entry means that one was
  // added; std::exchange then records gap and leaves 0, which ++gap turns into 1 for the next
  // frame. The limit of 100 ends the loop if nothing more is sown.
  for (int gap = 1; gaps.size() < 30 && gap < 100; ++gap) {
    const auto before = fight.bullets();
    fight.run(1);
    if (fight.bullets().back() != before.back()) gaps.push_back(std::exchange(gap, 0));
  }
  ASSERT_THAT(gaps, SizeIs(30));
  EXPECT_THAT(std::span(gaps).first(3), ElementsAre(31, 30, 29));
  EXPECT_THAT(std::span(gaps).last(6), ElementsAre(7, 6, 5, 6, 5, 6));
}

TEST(Yabone, AFlowerChangesColourInPlaceUntilItWithers) {
  BossFight fight(BossId::yabone, 0);
  fight.enterPhase(0);
  fight.run(31);
  ASSERT_THAT(fight.bullets("petal"), SizeIs(15));
  const Handle<basis> petal = fight.bullets("petal").at(0);
  const Vec2 place = petal->position();
  // Counted from frame 31, green still shows after 80 frames, yellow at 81, orange at 160 and
  // violet at 399; one more frame removes the petal.
  for (const auto& [frames, colour] :
       {std::pair{80, "green"}, {1, "yellow"}, {79, "orange"}, {239, "violet"}}) {
    fight.run(frames);
    ASSERT_TRUE(petal);
    EXPECT_THAT(std::string(petal->picture->name), EndsWith(colour));
    EXPECT_EQ(petal->position(), place);
  }
  fight.run(1);
  EXPECT_FALSE(petal);
}

TEST(Yabone, ACrowTakesTheOtherSideAndFiresFourRings) {
  BossFight fight(BossId::yabone, 0);
  fight.enterPhase(1);
  for (int watch = 0; watch < 6; ++watch) {
    fight.run(1);
    const basis& crow = *fight.bullets("crow").back();
    EXPECT_EQ(crow.position(), (Vec2{-fight.boss->X, 1.8f}));
    EXPECT_GT(crow.X * crow.ScaleX, 0);
    fight.run(299);
  }

  fight.boss->active = false;
  fight.bullets("crow").front()->destroy();
  const int before = fight.audio->timesPlayed(Sfx::EnemyShot);
  fight.run(399);
  EXPECT_THAT(fight.bullets("crow"), SizeIs(1));
  fight.run(1);
  EXPECT_THAT(fight.bullets("crow"), SizeIs(0));
  EXPECT_EQ(fight.audio->timesPlayed(Sfx::EnemyShot) - before, 4);
}

TEST(Yabone, APodSendsOnePipBackForEachEdgeThatItPasses) {
  for (const auto& [place, pips] :
       {std::pair{Vec2{3, -1.5f}, 0}, {{3, -2.1f}, 1}, {{-6.4f, 1}, 1}, {{6.4f, 3.7f}, 2}}) {
    BossFight fight(BossId::yabone, 0);
    fight.enterPhase(2);
    fight.boss->active = false;
    const Handle<basis> pod = fight.bullets("petal").at(0);
    pod->setPosition(place);
    fight.run(1);
    EXPECT_EQ(!pod, pips > 0);
    EXPECT_THAT(fight.bullets("drop"), SizeIs(pips));
    fight.run(120);
    if (pips == 0) continue;
    const basis& pip = *fight.bullets("drop").at(0);
    EXPECT_NEAR(pip.Speed(), 1.515, 0.015);
    // Cosines compare correctly even when the two angles differ by a full turn. A value above
    // cosDeg(26) means less than 26 degrees off the line from the pod's place to the origin.
    EXPECT_GT(cosDeg(pip.Direction() - angleOf(-place)), cosDeg(26));
  }
}

TEST(Yabone, ThePodsKeepTheirDirectionUntilTheNextAim) {
  BossFight fight(BossId::yabone, 0);
  fight.enterPhase(2);
  const float first = aimFrom(bossPoint());
  ps.tankX = 5;
  // The tank has moved, yet after 290 frames the newest pod must still carry the old aim.
  fight.run(290);
  EXPECT_FLOAT_EQ(fight.bullets("petal").back()->angle, first);
  fight.run(25);
  EXPECT_FLOAT_EQ(fight.bullets("petal").back()->angle, aimFrom(bossPoint()));
}

}  // namespace
}  // namespace pelka
