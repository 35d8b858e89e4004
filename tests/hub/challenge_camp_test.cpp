/*
 * Drives the hub scene EnhanceL through its buttons and checks the global ps, the visible texts
 * and the sounds. A test usually sets ps first and then calls enter(), since the hub works out
 * open levels, bonuses and panels from it on entry. restart() followed by a look at ps shows what
 * was really saved. Most tests run on the fixture, whose battle and story scenes are empty; one
 * plays a battle through.
 */
#include <fmt/format.h>

#include <climits>

#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/tables/enemyL.h"
#include "hub/challenge/review_manager.h"
#include "hub/hub_driver.h"

namespace pelka {
namespace {

using namespace std::chrono_literals;

struct ChallengeCamp : testing::Test, HubDriver {
  // A level counts as open if its button can be found, so the result is in rising order.
  static std::vector<int> openLevels() {
    std::vector<int> levels;
    for (int level = 0; level < enemyL::tierCount; ++level)
      if (button(fmt::format("level{}", level))) levels.push_back(level);
    return levels;
  }

  // The CLEAR label sits two parents below the object named after its area. Hidden labels are
  // skipped.
  static std::vector<int> clearedAreas() {
    std::vector<int> areas;
    for (int area = 0; area < 14; ++area)
      for (const Text* text : scene().all<Text>())
        if (text->text() == "CLEAR" && text->isShown() &&
            text->parent()->parent()->name == fmt::format("area{}", area))
          areas.push_back(area);
    return areas;
  }

  static void sortie() {
    press("area0");
    press("start");
  }
};

TEST_F(ChallengeCamp, TheFirstVisitPreparesTheTankAndLeadsToTheTutorial) {
  // One less than the 20 that the driver sets up, which is enough to send the sortie to Story
  // instead of Main.
  ps.C_storycount = 19;
  ps.S_loopCount = 7;
  enter();
  EXPECT_EQ(audio->music, "music/camp");
  EXPECT_FALSE(ps.C_config[Config::Loop]);
  EXPECT_EQ(ps.S_loopCount, 0);
  EXPECT_EQ(ps.P_defence, 100);
  EXPECT_EQ(ps.P_tankswitch, 12);
  EXPECT_THAT(openLevels(), testing::ElementsAre(0));
  EXPECT_THAT(clearedAreas(), testing::IsEmpty());
  // There is no start button until an area has been chosen, which is why sortie() presses area0
  // first.
  EXPECT_FALSE(button("start"));
  EXPECT_FALSE(sees("ログインボーナス"));
  inspect("hub-first");

  sortie();
  EXPECT_EQ(audio->music, "");
  EXPECT_EQ(audio->timesPlayed(Sfx::Sortie), 1);
  EXPECT_FALSE(button("start"));
  EXPECT_TRUE(runUntilScene("Story"));
}

TEST_F(ChallengeCamp, ClearedAreasOpenLevels) {
  // The numbers in cleared go into the first words of S_charExp, one word for each level, with one
  // bit for each area.
  struct Case {
    std::array<int, 3> cleared;
    std::vector<int> open;
  };
  // 1022 lacks bit 0 and opens nothing, while 1023 has the ten low bits and opens the next level.
  // Bit 10 alone (1024) does so too, and bit 13 alone (8192) in the word of level 2 opens level 3,
  // although level 2 itself stays shut. A word of -1 opens nothing.
  for (const Case& given :
       {Case{{1022}, {0}}, Case{{1023}, {0, 1}}, Case{{1024, 0, 8192}, {0, 1, 3}}, Case{{-1}, {0}}}) {
    std::ranges::copy(given.cleared, ps.S_charExp.begin());
    // Far beyond any level, so entering has to bring it back to the highest open one.
    ps.L_selectStageLv = 999;
    enter();
    EXPECT_EQ(openLevels(), given.open);
    EXPECT_EQ(ps.L_selectStageLv, given.open.back());
  }
}

TEST_F(ChallengeCamp, TheChosenLevelAndAreaMakeTheStageNumber) {
  std::fill_n(ps.S_charExp.begin(), 7, 1024);
  // Adds bits 0, 1 and 3 to bit 10, which gives the cleared areas 0, 1, 3 and 10 checked below.
  ps.S_charExp[2] |= 0b1011;
  enter();
  for (int area = 0; area < 14; ++area) {
    pressAndWait(fmt::format("area{}", area));
    EXPECT_TRUE(sees(companions::charName[enemyL::conv[area]][companions::FullName]));
    photograph(fmt::format("hub-area{}", area));
  }
  // Level 7 and area 13, the last one pressed, make 7 * 1000 + 13 * 10 + 1.
  EXPECT_EQ(ps.S_stageNumber, 7131);

  pressAndWait("level2");
  EXPECT_THAT(clearedAreas(), testing::ElementsAre(0, 1, 3, 10));
  inspect("hub-level");
  press("start");
  ASSERT_TRUE(runUntilScene("Main"));
  enter();
  EXPECT_EQ(ps.L_selectStageLv, 2);
  restart();
  EXPECT_EQ(ps.S_stageNumber, 2131);
}

TEST_F(ChallengeCamp, ATabSwitchClosesSubPanelsAndIsRemembered) {
  enter();
  press("area0");
  press("tabStages");
  // Pressing the tab that is already open makes no sound.
  EXPECT_EQ(audio->timesPlayed(Sfx::Tab), 0);
  pressAndWait("tabSettings");
  EXPECT_EQ(audio->timesPlayed(Sfx::Tab), 1);
  EXPECT_FALSE(button("area0"));
  pressAndWait("tabStages");
  // The panel with the start button was open before the switch and must not come back with the
  // tab.
  EXPECT_FALSE(button("start"));

  press("tabSettings");
  enter();
  EXPECT_TRUE(sees("名前：ぜんまい太郎\nID：pelka001"));
  press("音楽");
  EXPECT_EQ(audio->musicVolume, 0);
  inspect("hub-settings");
}

TEST_F(ChallengeCamp, TheLoginBonusFollowsTheTimeAwayAndIsPaidOnce) {
  enter();
  // An absence of exactly 7200 seconds pays nothing yet.
  now += 7200s;
  enter();
  EXPECT_EQ(ps.L_score, 0);

  now += 7201s;
  enter();
  EXPECT_TRUE(sees("x 3"));
  EXPECT_FALSE(button("area0"));
  inspect("hub-login");
  press("closeLoginBonus");
  pressAndWait("tabUpgrades");
  EXPECT_TRUE(sees("点数:3"));
  EXPECT_FALSE(sees("x 3"));

  // The next three levels cost 1010 each, and no more than a day counts.
  std::fill_n(ps.S_tankLv.begin(), 3, 100);
  // Time passes without a new entry to the hub. The upgrades tab leaves the score at 3, and the
  // bonus is paid on the switch to the stages tab.
  now += 72h;
  press("tabUpgrades");
  EXPECT_EQ(ps.L_score, 3);
  press("tabStages");
  const std::int64_t bonus = ps.L_score - 3;
  // Three levels cost 3 * 1010 = 3030; the bounds are 6 and 6.6 times that.
  EXPECT_THAT(bonus, testing::AllOf(testing::Ge(18180), testing::Le(19998)));
  EXPECT_TRUE(sees(fmt::format("x {}", bonus)));
  restart();
  enter();
  EXPECT_EQ(ps.L_score, bonus + 3);
}

TEST_F(ChallengeCamp, AnInterstitialHoldsTheBattleBackUntilItIsClosed) {
  // With 1 left the sortie goes through and the counter falls to 0; at 0 the next sortie shows the
  // advert, sets the counter to 4 and waits for it to be closed.
  ps.C_interstitial = 1;
  enter();
  sortie();
  ASSERT_TRUE(runUntilScene("Main"));
  EXPECT_EQ(ps.C_interstitial, 0);
  EXPECT_FALSE(logged("広告を表示しました"));

  enter();
  sortie();
  EXPECT_FALSE(runUntilScene("Main"));
  EXPECT_EQ(ps.C_interstitial, 4);
  EXPECT_TRUE(logged("広告を表示しました"));
  inspect("hub-interstitial");
  press("closeAdvert");
  EXPECT_TRUE(runUntilScene("Main"));
}

TEST_F(ChallengeCamp, OnlyAnAdvertWatchedToItsEndGivesTheBoost) {
  enter();
  pressAndWait("boost");
  inspect("hub-offer");
  // Neither view is long enough, and they must not add up: together they make 310 frames, more
  // than the 300 that suffice below.
  for (const int frames : {30, 280}) {
    press("watchAdvert");
    run(frames);
    inspect(fmt::format("hub-advert{}", frames));
    press("closeAdvert");
    EXPECT_FALSE(ps.C_isRew);
    // Closing the advert must leave the clock at normal speed, or the hub would stay slowed or
    // frozen.
    EXPECT_EQ(frameClock.timeScale, 1);
  }

  press("watchAdvert");
  run(300);
  inspect("hub-advert-watched");
  pressAndWait("closeAdvert");
  EXPECT_TRUE(ps.C_isRew);
  EXPECT_TRUE(sees("ブースト中"));
  inspect("hub-boosted");
  press("closeBoost");
  sortie();
  ASSERT_TRUE(runUntilScene("Main"));
  EXPECT_EQ(Util::getShotoffset(), 130);
}

TEST(ChallengeCampAndBattle, AWinInArea10OpensTheNextLevelAndUsesUpTheBoost) {
  // HubDriver would put an empty scene in place of Main, so this test takes the plain driver with
  // the real battle and loads the save itself.
  GameDriver game({.options = {.bossId = BossId::gusara}});
  Util::saveData(SaveOp::Load);
  ps.C_storycount = 20;
  ps.C_isRew = true;
  ps.S_tankLv[Upgrade::Hp] = 99'899;
  ps.S_tankLv[Upgrade::Defence] = 1'000'000;
  ps.D_moveSpeed = 100;
  HubDriver::enter();
  EXPECT_FALSE(game.button("level1"));
  game.press("area10");
  game.press("start");
  ASSERT_TRUE(game.runUntil([] { return ps.S_attr == BattleState::Boss; }, 3000));
  ps.bossHP = 0;
  game.run(900);
  game.press("キャンプへ");
  ASSERT_TRUE(game.runUntilScene("EnhanceL"));
  game.run(50);
  EXPECT_TRUE(game.sees("CLEAR"));
  EXPECT_FALSE(game.sees("ブースト中"));
  EXPECT_EQ(ps.C_interstitial, 3);
  game.press("level1");
  game.press("area0");
  // Level 1 and area 0 give 1 * 1000 + 0 * 10 + 1.
  EXPECT_EQ(ps.S_stageNumber, 1001);
}

TEST_F(ChallengeCamp, TheReviewHookRunsWhenTheSecondLevelOpens) {
  ps.S_charExp[0] = 1022;
  enter();
  EXPECT_THAT(scene().all<ReviewManager>(), testing::IsEmpty());
  ps.S_charExp[0] = 1023;
  enter();
  // The second entry with the level already open must not create another manager.
  enter();
  EXPECT_THAT(scene().all<ReviewManager>(), testing::ElementsAre(&ReviewManager::Instance()));
  restart();
  EXPECT_EQ(ps.C_storycount, 30);
}

TEST_F(ChallengeCamp, TheDebugConsoleFlipsBonusTrophies) {
  enter();
  press("tabSettings");
  pressAndWait("debug");
  // trophy0 is pressed twice and ends up off, so bits 1 and 26 remain in the saved word.
  for (const char* toggle : {"trophy0", "trophy1", "trophy26", "trophy0"}) press(toggle);
  EXPECT_EQ(ps.P_maxhp, 5100);
  EXPECT_EQ(button("trophy0")->color.a, 0.6f);
  EXPECT_EQ(button("trophy1")->color.a, 1);
  EXPECT_FALSE(button("trophy27"));
  inspect("hub-debug");
  press("ui/icon_close");
  EXPECT_FALSE(button("trophy0"));
  restart();
  EXPECT_EQ(ps.S_trophy[63], 1 << 1 | 1 << 26);
}

TEST_F(ChallengeCamp, AbsurdSavesOverflowNothing) {
  for (const int word : {INT_MAX, INT_MIN}) {
    ps.S_tankLv.fill(word);
    ps.S_charExp.fill(word);
    // Already the largest value, so a bonus added without a limit would overflow.
    ps.L_score = INT64_MAX;
    ps.S_uname = "<size=99>\xff" + std::string(100'000, 'x');
    // The previous round ended on the settings tab; 0 brings back the tab that pays the bonus.
    ps.C_menuindex = 0;
    now += 24h;
    enter();
    press("closeLoginBonus");
    EXPECT_EQ(ps.L_score, INT64_MAX);
    press("tabUpgrades");
    press("buy7");
    pressAndWait("status");
    pressAndWait("tabSettings");
    EXPECT_TRUE(sees("名前：<size=99>"));
  }
}

}  // namespace
}  // namespace pelka
