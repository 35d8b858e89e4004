/*
 * Checks tank upgrades from bare price arithmetic up to purchases made by touch in a running hub.
 * A hub test first puts levels into ps.S_tankLv, then calls enterWith, which sets the points and
 * opens the panel, and reads the outcome from ps and from the texts and buttons on screen. The
 * levels have to be in place before enterWith, because the panel is opened inside it.
 */
#include "hub/challenge/upgrades.h"

#include "hub/hub_driver.h"

namespace pelka {
namespace {

using namespace Upgrade;

TEST(UpgradePrices, RiseInBandsAndOutgrow32Bits) {
  struct Case {
    int upgrade, level;
    std::int64_t price;
  };
  // The price is the next level times a factor that rises by bands: Hp at 99 costs 100 * 1, at 100
  // it costs 101 * 10. ShotCount costs 8 to the power of the next level, so level 9 costs 8^10 =
  // 2^30. A level below 0 is priced like level 0.
  const std::vector<Case> cases{{Hp, 0, 1},
                                {Hp, 99, 100},
                                {Hp, 100, 1010},
                                {Defence, 999, 10'000},
                                {Defence, 1000, 100'100},
                                {Attack, 214'748, 2'147'490'000},
                                {Attack, 999'999'898, 9'999'998'990'000'000},
                                {Cancel, 19, 100},
                                {Cancel, 20, 210},
                                {HitArea, 50, 5100},
                                {Interval, 100, 101'000},
                                {Knockback, 21'474, 2'147'500'000},
                                {ShotCount, 0, 8},
                                {ShotCount, 9, 1'073'741'824},
                                {Hp, -5, 1}};
  for (const auto& [upgrade, level, price] : cases)
    EXPECT_EQ(e_m_enhanceCost(upgrade, level), price) << upgrade << " at level " << level;
}

struct Upgrades : testing::Test, HubDriver {
  static void enterWith(std::int64_t points) {
    ps.L_score = points;
    enter();
    pressAndWait("tabUpgrades");
  }
};

TEST_F(Upgrades, APurchaseIsPaidShownAndSaved) {
  ps.S_tankLv[Interval] = 30;
  enterWith(20);
  // Takes 8 of the 20 points and the next press takes 1, which leaves 11, too few for the
  // following shot at 64.
  press("buy7");
  press("buy1");
  EXPECT_EQ(ps.P_shotnumber, 3);
  for (const char* text : {"点数:11", "発射数(3)", "必要点数(64)", "攻撃力(101)"})
    EXPECT_TRUE(sees(text)) << text;
  EXPECT_FALSE(button("buy7")->interactable);
  inspect("hub-upgrades");
  restart();
  EXPECT_EQ(ps.L_score, 11);
  EXPECT_EQ(ps.S_tankLv[Attack], 1);
}

TEST_F(Upgrades, ALongPressBuysEverySecondFrameUntilThePointsRunOut) {
  // Pays for three levels and leaves 3 points, one short of the fourth.
  enterWith(1 + 2 + 3 + 3);
  const Vec2 point = centreOf(*button("buy0"));
  touch(Touch::Phase::Began, point);
  for (const auto& [frames, level] : {std::pair{101, 0}, {1, 1}, {1, 1}, {1, 2}, {60, 3}}) {
    run(frames);
    EXPECT_EQ(ps.S_tankLv[Hp], level);
  }
  EXPECT_EQ(audio->timesPlayed(Sfx::EnemyShot), 4);
  touch(Touch::Phase::Ended, point);
  run(1);
  EXPECT_EQ(ps.L_score, 3);

  // Leaves 2 points, exactly the price of the next level, so a button still held would reach level
  // 2 within the 120 frames.
  press("buy1");
  run(120);
  EXPECT_EQ(ps.S_tankLv[Attack], 1) << "a released button went on buying";
}

TEST_F(Upgrades, StopAtTheirCaps) {
  // Hp is one level below its cap. The next Attack level costs 214749 * 10000, more than a signed
  // 32-bit number holds.
  ps.S_tankLv = {99'898, 214'748, 99'999, 21'474, 99'999, 5000, 300, 10};
  enterWith(4'000'000'000);
  press("buy0");
  for (const char* name : {"buy0", "buy4", "buy7"}) EXPECT_FALSE(button(name)->interactable) << name;
  for (const char* text : {"体力(99999)", "(MAX)", "必要点数(2147490000)"}) EXPECT_TRUE(sees(text)) << text;
  inspect("hub-upgrades-high");
}

TEST_F(Upgrades, TheStatusPanelShowsTheDerivedTank) {
  ps.S_tankLv = {1134, 20, 30, 40, 100, 60, 70, 3, 25};
  enterWith(0);
  pressAndWait("status");
  EXPECT_TRUE(
      sees("\u00a01234\n\u00a0120\n\u00a0130\n\u00a0140\n\u00a050%\n"
           "\u00a0+60%\n\u00a0+70%\n\u00a05\n\u00a025"));
  std::string digits;
  float circle = 0;
  for (const Image* image : scene().all<Image>()) {
    if (!image->picture || !image->isShown()) continue;
    if (image->picture->name.starts_with("ui/digit")) digits += image->picture->name.back();
    if (image->picture->name == "hub/hit_circle") circle = image->size.x;
  }
  EXPECT_EQ(digits, "1234");
  EXPECT_EQ(circle, 42.5f);
  EXPECT_FALSE(button("buy0"));
  inspect("hub-status");
  pressAndWait("ui/icon_close");
  EXPECT_TRUE(button("buy0"));
}

}  // namespace
}  // namespace pelka
