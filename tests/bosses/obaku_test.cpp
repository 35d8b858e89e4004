/*
 * Tests geysers, a current that pushes the tank, and a torpedo that homes and bursts. The torpedo
 * tests share a helper that enters the phase and waits until the torpedo has come down far enough,
 * then they move the tank or add shots. Handles show when the torpedo is gone, as they turn false
 * once it is destroyed.
 */
#include "battle/player_shots.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// A shot of the player's appears on top of the bullet.
void shoot(const basis& bullet) { spawnAt<pshot0>(bullet.position()).setScale(2); }

/// The first torpedo, once it is well in view.
Handle<basis> awaitTorpedo() {
  // Works through static members, so the caller must already have built its BossFight.
  BossFight::enterPhase(2);
  Handle<basis> torpedo = BossFight::bullets("torpedo").at(0);
  // Clears the satellites away, so that shots and the tank meet the torpedo and not them.
  for (basis* fish : BossFight::bullets("pufferfish")) fish->destroy();
  EXPECT_TRUE(BossFight::runUntil([&] { return torpedo->Y < 2; }, 300));
  return torpedo;
}

TEST(Obaku, EveryGeyserRisesIntoViewEvenOnAWideScreen) {
  BossFight fight(BossId::obaku, 7, {1600, 720});
  fight.enterPhase(1);
  fight.run(119);
  EXPECT_THAT(fight.bullets("geyser"), SizeIs(18));
  // A droplet on its way down shows that a geyser has already thrown it up.
  EXPECT_TRUE(std::ranges::any_of(fight.bullets("orb"), [](basis* droplet) { return droplet->VY < -0.2f; }));
}

TEST(Obaku, CurrentDragsTheTankAndItsWavesShowTheWay) {
  for (const auto& [tier, drift, waves] : {std::tuple{0, 0.775, 30}, {7, 5.67, 60}}) {
    BossFight fight(BossId::obaku, tier);
    fight.enterPhase(1);
    fight.run(55);
    EXPECT_THAT(fight.bullets("wave"), SizeIs(waves));
    EXPECT_GT(fight.bullets("wave").at(0)->X, -7.5);
    fight.run(45);
    // The tank starts at -3, so 100 frames bring it to -2.225 at tier 0 and to 2.67 at tier 7.
    EXPECT_NEAR(ps.tankX, -3 + drift, 0.001);
  }
}

TEST(Obaku, CurrentCannotDragTheTankOffTheRoad) {
  BossFight fight(BossId::obaku, 7);
  ps.tankX = 5;
  fight.enterPhase(1);
  fight.run(100);
  // From 5, the tier 7 drift of 5.67 would end at 10.67, but the road's edge holds the tank at
  // 5.5.
  EXPECT_EQ(ps.tankX, 5.5f);
}

TEST(Obaku, SatellitesOutlastAPhaseBegunByTheDrain) {
  BossFight fight(BossId::obaku, 2);
  fight.enterPhase(1);
  // Just above half, so that the drain and not a hit starts the next phase.
  fight.setBossHp(50.01f);
  fight.run(400);
  ASSERT_THAT(fight.bullets("pufferfish"), SizeIs(10));
  for (basis* fish : fight.bullets("pufferfish")) EXPECT_LT(length(fish->position() - bossPoint()), 3.5);
}

TEST(Obaku, TorpedoFallsStraightThenHomesAndBurstsOnTheTank) {
  BossFight fight(BossId::obaku, 0);
  const Handle<basis> torpedo = awaitTorpedo();
  ps.tankX = 0;
  fight.run(15);
  // The tank has moved to 0, yet the torpedo keeps its old line for these frames.
  EXPECT_NEAR(torpedo->X, -3, 0.001);
  ASSERT_TRUE(fight.runUntil([&] { return !torpedo; }, 400));
  EXPECT_THAT(fight.bullets("bomb_blast"), SizeIs(1));
  EXPECT_GT(ps.P_invincible, 0);
}

TEST(Obaku, TorpedoSlowsUnderFireAndRecovers) {
  BossFight fight(BossId::obaku, 0);
  const Handle<basis> torpedo = awaitTorpedo();
  ps.P_knockback = 900;
  for (int i = 0; i < 10; ++i) shoot(*torpedo);
  fight.run(2);
  EXPECT_NEAR(torpedo->Speed(), 0.4, 0.01);
  fight.run(120);
  EXPECT_GT(torpedo->Speed(), 0.41);
}

TEST(Obaku, TorpedoBurstsOnceHoweverManyThingsHitItTogether) {
  for (const auto& [tier, sparks, touchesTank] : {std::tuple{0, 100, true}, {7, 432, false}}) {
    BossFight fight(BossId::obaku, tier);
    const Handle<basis> torpedo = awaitTorpedo();
    torpedo->hp = 1;
    // At tier 0 the tank touches the torpedo in the same frame as the two shots, a third cause for
    // one burst.
    if (touchesTank) torpedo->setPosition(tankPoint() + Vec2{0, 1});
    shoot(*torpedo);
    shoot(*torpedo);
    fight.run(1);
    EXPECT_FALSE(torpedo);
    const auto blasts = fight.bullets("bomb_blast");
    ASSERT_THAT(blasts, SizeIs(1));
    // New sparks still lie exactly on the blast, which sets them apart from other orbs on the
    // field.
    const auto isFromBurst = [&](basis* spark) { return spark->position() == blasts[0]->position(); };
    EXPECT_EQ(std::ranges::count_if(fight.bullets("orb"), isFromBurst), sparks);
    fight.run(41);
    EXPECT_THAT(fight.bullets("bomb_blast"), IsEmpty());
  }
}

}  // namespace
}  // namespace pelka
