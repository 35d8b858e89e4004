/*
 * Follows a battle through its pause menu, its victory and its defeat of the player, counting
 * frames to pin down when buttons appear and pressing them to leave or retry. `win` brings about
 * the boss's end without a fight, while the clash tests set the tank's hit points to 0.
 * `savedStage` then restarts the game to see what was really stored, so it comes after the checks
 * on the running battle.
 */
#include "battle/game_event_mgr.h"
#include "core/tables/enemy.h"
#include "support/battle_driver.h"

namespace pelka {
namespace {

// After the restart `ps` holds what the store gave back, so other fields read afterwards are saved
// values too.
int savedStage(GameDriver& game) {
  game.restart();
  return ps.S_stageNumber;
}

void win() {
  BattleDriver::awaitBoss();
  BattleDriver::enterPhase(2);
  ps.bossHP = 0;
  BattleDriver::run(1);
}

TEST(PauseMenu, StopsEverythingAndLeavesForTheRunsFirstStage) {
  BattleDriver battle(3014);
  battle.toughenTank();
  battle.run(75);
  battle.inspect("battle-banner");
  ASSERT_TRUE(battle.runUntil([] { return !BattleDriver::bullets().empty(); }, 900));
  battle.press("ui/icon_pause");
  battle.run(1);
  // A handle, because the bullet may leave the field once play goes on; being gone counts as
  // having moved.
  const Handle<basis> bullet = battle.bullets().at(0);
  const Vec2 before = bullet->position();
  battle.run(60);
  EXPECT_EQ(bullet->position(), before);
  battle.inspect("battle-pause");

  battle.press("つづける");
  battle.run(2);
  EXPECT_TRUE(!bullet || bullet->position() != before);

  battle.press("ui/icon_pause");
  battle.press("音楽");
  battle.press("キャンプへ");
  EXPECT_FALSE(battle.button("つづける"));
  ASSERT_TRUE(battle.runUntilScene("EnhanceL"));
  // Leaving goes back to the first of the run's five stages, from 3014 to 3011.
  EXPECT_EQ(savedStage(battle), 3011);
  EXPECT_TRUE(VolumeCode::music().isOff());
}

TEST(Defeat, CreditsSavesAndListsTheRun) {
  BattleDriver battle(2055, {.options = {.bossId = BossId::gusara}});
  battle.toughenTank();
  ps.C_isRew = true;
  win();
  EXPECT_EQ(ps.S_attr, BattleState::Won);
  // The index is the thousands of the stage number, 2 for 2055; stage 5 below uses index 0.
  EXPECT_EQ(ps.S_charExp[2], 1 << 5);
  EXPECT_EQ(ps.S_tankLv[Upgrade::BossesBeaten], 1);
  EXPECT_EQ(ps.C_interstitial, 4);
  EXPECT_FALSE(ps.C_isRew);
  EXPECT_FALSE(battle.button("ui/icon_pause"));
  battle.run(100);
  battle.photograph("battle-defeat");

  // 3.5 s at half speed and 1.5 s more.
  battle.run(405);
  // The wait is 7 s and 1.5 s, or 510 frames at 60 a second. So far 1 + 100 + 405 = 506 have run,
  // and ten more take it past the end.
  EXPECT_FALSE(battle.button("RETRY"));
  battle.run(10);
  EXPECT_TRUE(battle.button("RETRY"));
  battle.run(100);
  battle.inspect("battle-result");
  battle.press("手に入れたもの");
  battle.press("item" + std::to_string(ps.C_getItemList.at(0).first));
  EXPECT_TRUE(battle.sees("強化に使用できるポイントです。"));
  battle.run(20);
  battle.inspect("battle-result-list");

  // Kept aside, because the restart in `savedStage` replaces `ps`.
  const std::int64_t points = ps.L_score;
  EXPECT_GT(points, 0);
  EXPECT_EQ(savedStage(battle), 2056);
  EXPECT_EQ(ps.L_score, points);
}

TEST(Defeat, TwoExitsAtOnceLeaveOnce) {
  BattleDriver battle(1005);
  battle.toughenTank();
  win();
  battle.run(620);
  // Both spots are found beforehand, since a button may no longer be there once the first exit has
  // been taken.
  const std::array exits{battle.centreOf(*battle.button("キャンプへ")),
                         battle.centreOf(*battle.button("RETRY"))};
  for (const auto phase : {Touch::Phase::Began, Touch::Phase::Ended})
    for (int finger = 0; finger < 2; ++finger) battle.touch(phase, exits[finger], finger);
  battle.run(50);
  battle.photograph("battle-leaving");
  // A late tap on the other exit must not turn the departure into a retry.
  battle.tap(exits[1]);
  battle.run(200);
  EXPECT_EQ(runtime().sceneName(), "EnhanceL");
  EXPECT_EQ(savedStage(battle), 1006);
}

TEST(Defeat, LoopCountsDownAndStartsTheRunAgain) {
  BattleDriver battle(1005);
  battle.toughenTank();
  win();
  battle.run(1500);
  ASSERT_EQ(ps.S_loopCount, 1) << "without LOOP nothing happens by itself";
  battle.press("LOOP");
  EXPECT_TRUE(battle.sees("RETRY (10)"));
  // Five seconds at 60 frames each, so the count goes from 10 to 5.
  battle.run(300);
  EXPECT_TRUE(battle.sees("RETRY (5)"));
  battle.inspect("battle-loop");
  // Makes the full hit points below proof that the new run restored them.
  ps.P_nowhp = 1;
  ASSERT_TRUE(battle.runUntil([] { return ps.S_loopCount == 2; }, 450));
  EXPECT_EQ(ps.S_stageNumber, 1001);
  EXPECT_EQ(ps.P_nowhp, ps.P_maxhp);
  EXPECT_EQ(battle.audio->music, "music/battle");
}

TEST(Clash, FallsBackSavesAndRetries) {
  BattleDriver battle(2053);
  battle.toughenTank();
  ASSERT_TRUE(battle.runUntil([] { return !BattleDriver::bullets().empty(); }, 900));
  ps.P_nowhp = 0;
  battle.run(1);
  // The fall back from 2053 to 2051 happens in the frame of the clash, long before RETRY can be
  // pressed.
  EXPECT_EQ(ps.S_stageNumber, 2051);
  EXPECT_EQ(battle.audio->music, "");

  const basis* bullet = battle.bullets().back();
  const enparam* enemy = scene().all<enparam>().at(0);
  const Vec2 bulletBefore = bullet->position(), enemyBefore = enemy->position();
  battle.run(245);
  // Bullets fly on after a clash while the enemies stand still.
  EXPECT_NE(bullet->position(), bulletBefore);
  EXPECT_EQ(enemy->position(), enemyBefore);
  EXPECT_FALSE(battle.button("RETRY"));
  battle.run(15);
  battle.photograph("battle-clash-blast");
  battle.run(90);
  battle.inspect("battle-clash");

  battle.press("RETRY");
  ASSERT_TRUE(battle.runUntil([] { return ps.S_attr == BattleState::Stage; }, 80));
  EXPECT_FALSE(ps.timestop);
  EXPECT_EQ(savedStage(battle), 2051);
}

// Both sides reach zero in one frame. The boss still counts as beaten, but the stage falls back to
// 1 and does not go on to 6.
TEST(Clash, InTheFrameOfTheDefeatStillLeavesAWayOut) {
  BattleDriver battle(5);
  battle.toughenTank();
  battle.awaitBoss();
  ps.P_nowhp = 0;
  ps.bossHP = 0;
  battle.run(700);
  EXPECT_EQ(ps.S_charExp[0], 1);
  battle.press("キャンプへ");
  ASSERT_TRUE(battle.runUntilScene("EnhanceL"));
  EXPECT_EQ(savedStage(battle), 1);
}

}  // namespace
}  // namespace pelka
