/*
 * Checks the boss's three phases by counting and measuring bullets at given frames, at several
 * tiers. Each test builds a fight, jumps to a phase and reads the field, where the first attack is
 * already out when `enterPhase` returns. Expected numbers are written as products, so that the
 * make-up of each attack can be seen.
 */
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// Counts the bullets that appear in so many frames, taking each off the field at once.
int countFired(int frames) {
  int fired = 0;
  for (int frame = 0; frame < frames; ++frame) {
    BossFight::run(1);
    for (basis* bullet : BossFight::bullets()) {
      ++fired;
      bullet->destroy();
    }
  }
  return fired;
}

TEST(Betora, FirstPhaseTakesItsFourAttacksInTurn) {
  BossFight fight(BossId::betora, 7);
  fight.enterPhase(0);
  // The ring's timer is 56 frames and the others' 80; stop the boss as the fifth attack falls due.
  const int inCycle = countFired(3 * 80 + 56 - 1);
  EXPECT_EQ(fight.audio->timesPlayed(Sfx::Volley), 4);
  ps.timestop = true;
  // The 300 frames gather what the begun attacks still put out while the boss stands. The sum is
  // 347 + 255 + 440 + 384 = 1426.
  EXPECT_EQ(inCycle + countFired(300), (22 * 14 + 13 * 3) + 3 * 85 + 88 * 5 + 24 * 16);
}

TEST(Betora, BladesCircleBothWaysAndCutForTheEndOfEachCycle) {
  for (const auto& [tier, cycle, bladeLength] : {std::tuple{0, 180, 1.2f}, {7, 145, 2.7f}}) {
    BossFight fight(BossId::betora, tier);
    fight.enterPhase(1);
    const std::vector<basis*> blades = fight.bullets("blade");
    ASSERT_THAT(blades, SizeIs(16));
    fight.run(5);
    // The blade's centre lies half its length beyond an inner radius of 0.7: 1.3 at tier 0 and
    // 2.05 at tier 7. Neighbours in the list mirror each other, at 75 and -75 degrees.
    const float radius = bladeLength / 2 + 0.7f;
    EXPECT_FLOAT_EQ(blades[2]->ScaleY, bladeLength);
    EXPECT_LT(length(blades[2]->position() - bossPoint() - polar(75, radius)), 1e-3);
    EXPECT_LT(length(blades[3]->position() - bossPoint() - polar(-75, radius)), 1e-3);

    for (int age = 6; age <= 2 * cycle; ++age) {
      fight.run(1);
      const auto cutting = std::ranges::count_if(blades, [](basis* b) { return b->collider.enabled; });
      // The colliders are on for the last 101 frames of a cycle: with 180 frames, from age 79 to
      // 179, and off again at 180. Two cycles are run to see the switch back.
      ASSERT_EQ(cutting, age % cycle >= cycle - 101 ? 16 : 0) << "at " << age;
    }
    fight.enterPhase(2);
    EXPECT_THAT(fight.bullets("blade"), IsEmpty());
  }
}

TEST(Betora, BladesComeEvenWhenItsOwnDrainBeginsTheirPhase) {
  BossFight fight(BossId::betora, 0);
  fight.enterPhase(0);
  // Just above the 75 percent where the second phase opens, so the drain crosses it unaided. The
  // blades must still be there once the clear has ended.
  fight.setBossHp(75.05f);
  ASSERT_TRUE(fight.runUntil([] { return ps.bossShotDelete > 0; }, 100));
  ASSERT_TRUE(fight.runUntil([] { return ps.bossShotDelete <= 0; }, 300));
  fight.run(10);
  EXPECT_THAT(fight.bullets("blade"), SizeIs(16));
}

TEST(Betora, RingsLeaveTwoGaps) {
  for (const auto& [tier, first, second, resumesAt] :
       {std::tuple{0, 7U, 6U, 191.25f}, {6, 18U, 18U, 180.f}}) {
    BossFight fight(BossId::betora, tier);
    fight.enterPhase(1);
    EXPECT_THAT(fight.bullets("petal_red"), SizeIs(first));
    ASSERT_THAT(fight.bullets("petal_blue"), SizeIs(second));
    // The first blue petal marks where the ring resumes after a gap.
    EXPECT_FLOAT_EQ(fight.bullets("petal_blue")[0]->angle, resumesAt);
  }
}

TEST(Betora, LastPhaseFiresLinesUnderAnEndlessRain) {
  for (const auto& [tier, lines, chance] :
       {std::tuple{0, 1, 0.12}, {2, 3, 0.2}, {5, 5, 0.42}, {7, 7, 0.75}}) {
    BossFight fight(BossId::betora, tier);
    fight.enterPhase(2);
    EXPECT_THAT(fight.bullets("petal"), SizeIs(lines * (25 - tier)));
    fight.run(79);
    // Five tries a frame for 80 frames give 48 shards at tier 0 and 300 at tier 7. For independent
    // tries, 30 is at least three standard deviations.
    EXPECT_NEAR(fight.bullets("shard").size(), 80 * 5 * chance, 30);
    for (const basis* aimed : fight.bullets("shard_orange"))
      EXPECT_NEAR(aimed->Direction(), aimFrom(aimed->position()), 0.1);
  }
}

}  // namespace
}  // namespace pelka
