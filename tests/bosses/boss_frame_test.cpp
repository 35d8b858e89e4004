/*
 * Checks what surrounds a boss's attacks: the entrance, the clear before firing, the drain between
 * phases and the gauge that follows the boss. The tests count frames against the counters in `ps`,
 * and compare the gauge with the boss's earlier place and with the edges of the screen.
 */
#include "battle/display/gauges.h"
#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/util.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

TEST(BossFrame, TheEntranceIsFasterAtHighTiersAndNothingHappensUntilTheClearEnds) {
  for (const auto& [tier, entranceFrames] : {std::pair{0, 60}, {7, 28}}) {
    BossFight fight(BossId::gusara, tier);
    ps.S_permission[Lock::Volley] = 0;
    fight.aimAt({3.6f, 2.1f});
    fight.run(entranceFrames);
    EXPECT_EQ(ps.bossShotDelete, 250);
    fight.run(108 - entranceFrames + 20);
    EXPECT_TRUE(fight.sees(companions::spellCardName[BossId::gusara][0]));
    fight.inspect("battle-caption");
    // Brings the total to the entrance plus 249 frames, 309 at tier 0. The hits were heard yet
    // took no health, and the first bullets come one frame later.
    fight.run(entranceFrames + 249 - 128);
    EXPECT_EQ(ps.bossHP, ps.bossHPmax);
    EXPECT_GT(fight.audio->timesPlayed(Sfx::BossHit), 0);
    EXPECT_TRUE(fight.bullets().empty());
    fight.run(1);
    EXPECT_FALSE(fight.bullets().empty());
  }
}

TEST(BossFrame, TheDrainAloneOpensTheNextPhaseAndItsClear) {
  BossFight fight(BossId::gusara, 0);
  fight.enterPhase(0);
  ps.bossHP = 40500 + 3;  // Just above 75 % of 54000; each frame takes 2.
  fight.run(1);
  EXPECT_EQ(ps.bossHP, 40501);
  // The drain takes 40501 to 40499, below the threshold, so the second phase runs in the same
  // frame and takes 2 more. Its step flag and invincibility follow a frame later.
  fight.run(1);
  EXPECT_EQ(ps.bossHP, 40497) << "both phases ran";
  EXPECT_FALSE(ps.bossStep[1]);
  fight.run(1);
  EXPECT_TRUE(ps.bossStep[1]);
  EXPECT_EQ(ps.bossInvincible, 450);
  EXPECT_TRUE(fight.bullets().empty());
}

TEST(BossFrame, TheGaugeTrailsNineFramesBehind) {
  BossFight fight(BossId::gusara, 0);
  // Both readings fall within the 60 frames of the entrance, while the boss moves; with a boss at
  // rest, a gauge without any lag would pass too.
  fight.run(20);
  const Vec2 then = fight.boss->position();
  fight.run(10);
  EXPECT_EQ(fight.the<bosshp_progress>().position(), (then + Vec2{1.2f, 0.5f}));
}

TEST(BossFrame, TheGaugeStaysInViewAndClearOfThePauseButton) {
  for (const Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
    BossFight fight(BossId::gusara, 0, screen);
    fight.enterPhase(2);
    ASSERT_TRUE(fight.runUntil([&] { return fight.boss->X == 5; }, 900));
    // Gives the trailing gauge time to catch up with the boss at the right end of its path.
    fight.run(20);
    fight.photograph("battle-gauge-" + std::to_string(toInt(screen.x)));

    // The dial must stay the first child and a Sprite, or the cast throws.
    const Rect dial = dynamic_cast<Sprite&>(*fight.the<bosshp_progress>().children()[0]).worldBounds();
    const Vec2 upperRight = fight.pointOfWorld(dial.max);
    const Button& pause = *fight.button("ui/icon_pause");
    EXPECT_LT(upperRight.x, runtime().screen().visibleLayout().x / 2 + 1);
    EXPECT_LT(upperRight.y, fight.centreOf(pause).y - pause.size.y / 2 + 1);
  }
}

}  // namespace
}  // namespace pelka
