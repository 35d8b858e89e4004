/*
 * Checks the opening patterns, the change of speed and heading in flight, and the sweeps of the
 * last phase. Bullets are read straight after `enterPhase`, which already brings the first attack,
 * or after an exact number of frames.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::SizeIs;

TEST(Gusara, OpensWithPinwheelsAndAFullRing) {
  for (const auto& [tier, ringSize] : {std::pair{0, 18}, {7, 60}}) {
    BossFight fight(BossId::gusara, tier);
    fight.enterPhase(0);
    EXPECT_THAT(fight.bullets("petal"), SizeIs(10));
    EXPECT_THAT(fight.bullets("star"), SizeIs(ringSize));
  }
}

TEST(Gusara, PetalsStallAndSetOffAgainWhileStarsCrawl) {
  BossFight fight(BossId::gusara, 0);
  fight.enterPhase(0);
  const Handle<basis> petal = fight.bullets("petal").at(0), star = fight.bullets("star").at(0);
  fight.run(36);
  EXPECT_NEAR(petal->Direction(), 135, 0.01);
  EXPECT_FLOAT_EQ(petal->Speed(), 0.7f);
  EXPECT_FLOAT_EQ(star->Speed(), 0.7f);
  // By frame 141 the petal has turned from 135 degrees to 0 and flies four times as fast as in its
  // stall.
  fight.run(105);
  EXPECT_NEAR(petal->Direction(), 0, 0.01);
  EXPECT_FLOAT_EQ(petal->Speed(), 2.8f);
}

TEST(Gusara, TailArmsWidenWithTheTier) {
  for (const auto& [tier, perArm] : {std::pair{0, 2}, {2, 3}, {6, 4}, {7, 5}}) {
    BossFight fight(BossId::gusara, tier);
    fight.enterPhase(1);
    EXPECT_THAT(fight.bullets("petal_red"), SizeIs(perArm));
  }
}

TEST(Gusara, RestsAtTheLastPhaseAndSweepsFromWhereItStands) {
  BossFight fight(BossId::gusara, 0);
  fight.enterPhase(1);
  // Lets the boss move first, so that the last phase finds it somewhere along its path.
  fight.run(37);
  fight.setBossHp(45);
  fight.run(1);
  const Vec2 stood = fight.boss->position();
  fight.run(30);
  EXPECT_EQ(fight.boss->position(), stood);
  fight.run(1);
  EXPECT_NE(fight.boss->position(), stood);
  // The boss waits 30 frames; the sweep then takes 120, of which one has been run.
  fight.run(119);
  EXPECT_LT(length(fight.boss->position() - Vec2{5, 2.4f}), 1e-4f);
}

TEST(Gusara, DropsOneBallAtTheTankForEachSweep) {
  BossFight fight(BossId::gusara, 0);
  fight.enterPhase(2);
  for (int sweep = 1; sweep <= 3; ++sweep) {
    // Each round of 321 frames holds exactly one drop.
    fight.run(321);
    EXPECT_EQ(fight.audio->timesPlayed(Sfx::EnemyDown), sweep);
  }
  const basis& ball = *fight.bullets("iron_ball").back();
  EXPECT_NEAR(ball.Direction(), aimFrom(ball.position()), 0.1);
  // A negative product means that a hit pushes the ball back against its flight.
  EXPECT_LT(dot(ball.hitback, {ball.VX, ball.VY}), 0);
}

}  // namespace
}  // namespace pelka
