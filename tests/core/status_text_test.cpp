/*
 * Checks the texts and colours that Util derives from status ids and values, each against a
 * literal or a second lookup. The lookups are called directly and need no scene. The first test
 * also prepares the global ps, because one of the sheet texts reads it.
 */
#include <gtest/gtest.h>

#include "core/ps.h"
#include "core/status.h"
#include "core/util.h"

namespace pelka {
namespace {

using namespace Util;

TEST(StatusText, ValuesReadDifferentlyInListsAndOnSheets) {
  using namespace Status;
  // The third argument of getStatusReadValue picks the column: false gives list, true gives sheet.
  // Both leave out the leading no-break space.
  struct Case {
    int id;
    float value;
    std::string list, sheet;
  };
  const std::vector<Case> cases{
      {Hp, 120, "+120", "120"},
      {Attack, 1234567, "+1234567", "1234567"},
      {Recovery, -50, "-5%", "-5%"},
      {Spirit, 13, "+1.3%", "+1.3%"},
      {TankRank, 1, "+1段階", "+1段階"},
      {HitArea, 0.8333333f, "+0.8333333pt", "83.33%"},
      {HitArea, 1, "+1pt", "100%"},
      {SpiritBoost, 1.25f, "+1.25%", "+25%"},
      {Revival, 49.9f, "+49.9%", "+49.9%"},
      {Freeze, 0.0015f, "+0.00015%", "+0.2%"},
      {Drain, 0.0025f, "+0.00025%", "+0.2%"},
      {Knockback, 0, "+0%", "+0%"},
      {ShotType, 1, "+集中", "+集中"},
      {ShotType, 3, "+", "+"},
      {Functions, 4, "+機能", "+"},
      {Exchange, 1, "+1", "+1"},
      {SpiritBurst, 99, "+99%", "+30%"},
      {None, 5, "+", "+"},
      {35, -5, "-", "-"},
  };
  // On a sheet SpiritBurst shows this field instead of the value passed, so 99 reads +30% there
  // but +99% in a list.
  ps = {};
  ps.P_spiritburstbonus = 30;
  for (const Case& c : cases) {
    EXPECT_EQ(getStatusReadValue(c.id, c.value, false), "\u00a0" + c.list) << c.id;
    EXPECT_EQ(getStatusReadValue(c.id, c.value, true), "\u00a0" + c.sheet) << c.id;
  }
}

TEST(StatusText, ABitSetIsTitledByItsHighestBit) {
  // 12 is 8 + 4, so the bit worth 8 decides the title.
  EXPECT_EQ(getIdToTitleText(Status::Functions, 12), "超防御モード\n追加");
  EXPECT_EQ(getIdToTitleText(Status::Special, 0), "");
  EXPECT_TRUE(getIdToTitleText(Status::Special, 64).starts_with("★"));
  EXPECT_EQ(getCustomTitleText(11), "戦車後退機能\n追加");
  EXPECT_EQ(getCustomTitleText(5), "体力\nアップ");
}

TEST(StatusText, ExtraBonusesGiveLinesAndColour) {
  constexpr int trumpet = 5;
  EXPECT_EQ(getFactor(trumpet, 3), "自機ショット形状変化\u00a0+拡散\nショット相殺力アップ\u00a0+10\n");
  EXPECT_EQ(getFactor(0, 0), "");
  EXPECT_EQ(getFactor(charStatus{.id = 1}), "前進・後退速度アップ\u00a0+10%\n");
  // Level 3 must look like tier 2 and level 10 like tier 3; comparing the two overloads keeps
  // colour codes out of the test.
  for (const auto& [level, tier] : {std::pair{0, 0}, {3, 2}, {10, 3}})
    EXPECT_EQ(getRareColor(trumpet, level), getRareColor(tier)) << level;
}

TEST(StatusText, DroppersAreNamedColumnByColumnUpToTheLimit) {
  EXPECT_EQ(getMaterialItem(35, 3),
            "\n<color=#009900ff>ザルモ</color>、<color=#000099ff>サブネ</color>などが落とす。");
  EXPECT_EQ(getMaterialItem(9, 1), "\n<color=#000099ff>ヘノハ</color>などが落とす。");
  EXPECT_EQ(getMaterialItem(13, 3), "\n誰が落とすかは不明。");
  EXPECT_EQ(getMaterialItem(0, 3), "\n主に妖精が落とす。");
}

}  // namespace
}  // namespace pelka
