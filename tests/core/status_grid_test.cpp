/*
 * Tests how bonuses from several sources are collected in a grid and turned into the values of the
 * tank. A test fills the grid by hand or from the saved upgrades and trophies, calls deriveTank
 * and reads the results from the `P_` fields of the global `ps`. The adding has to come first,
 * because deriveTank works on the totals that it finds.
 */
#include "core/status_grid.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/ps.h"
#include "core/stock.h"

namespace pelka {
namespace {

class StatusGridTest : public testing::Test {
 protected:
  StatusGridTest() { ps = {}; }

  static void deriveChallengeTank() {
    StatusGrid grid;
    grid.addUpgrades();
    grid.addBonusTrophies();
    grid.deriveTank(challengeCampSpeed);
  }
};

TEST_F(StatusGridTest, UpgradesAndTrophiesMakeTheChallengeTank) {
  ps.S_tankLv = {1, 2, 3, 4, 100, 1000, 7, 8, 25, 1};
  ps.S_laststage = 77;
  // The bonus number is the bit within the last trophy word: bits 0, 1, 28 and 31 make 0x90000003,
  // with the sign bit in use.
  for (const int bonus : {0, 1, 28, 31}) Stock::setBonusTrophy(bonus, true);
  EXPECT_EQ(ps.S_trophy[63], static_cast<int>(0x90000003));
  deriveChallengeTank();

  EXPECT_EQ(
      (std::array{ps.P_maxhp, ps.P_nowhp, ps.P_hitarea, ps.P_shotinterval, ps.P_shotnumber, ps.P_movespeed}),
      (std::array{6101.f, 6101.f, 0.5f, 0.5f, 10.f, 0.05f}));
  // Neighbouring upgrades have different levels, so two that were swapped would show: levels 2, 3
  // and 4 appear as 102, 103 and 104.
  EXPECT_EQ((std::array{ps.P_shotpower, ps.P_defence, ps.P_shotoffset, ps.P_knockback, ps.P_dropBonus,
                        ps.P_rareBonus, ps.P_tankswitch, ps.P_experience, ps.P_skillPoint}),
            (std::array{102, 103, 104, 7, 2, 25, 13, 50000, 77}));
}

TEST_F(StatusGridTest, EachFormulaReadsItsOwnTotal) {
  using namespace Status;
  struct Case {
    StatusBonus bonus;
    // A reference into `ps`, so the comparison sees the value that deriveTank has just written and
    // not the one from when the table was built.
    const float& field;
    float expected;
  };
  // The scales differ: 30 is 0.03 for Freeze but 0.3 for Reflection and Drain. Revival is a tenth
  // of its total and stops at 50, so 600 does not give 60.
  const std::vector<Case> cases{
      {{Recovery, 5}, ps.P_recovery, 1.5f},
      {{HitArea, -50}, ps.P_hitarea, 1.5f},
      {{SpiritBoost, 25}, ps.P_spiritboost, 1.25f},
      {{MoveSpeed, 100}, ps.P_movespeed, 0.16f},
      {{Revival, 499}, ps.P_clash, 49.9f},
      {{Revival, 600}, ps.P_clash, 50},
      {{Freeze, 30}, ps.P_freeze, 0.03f},
      {{Reflection, 30}, ps.P_reflection, 0.3f},
      {{Drain, 30}, ps.P_drain, 0.3f},
  };
  for (const Case& c : cases) {
    // A new grid for each case keeps the bonuses from adding up.
    StatusGrid grid;
    grid.add(StatusGrid::Party, c.bonus);
    grid.deriveTank(mainCampSpeed);
    EXPECT_FLOAT_EQ(c.field, c.expected) << c.bonus.status;
  }
}

TEST_F(StatusGridTest, OnlySpecialEffectsMergeAsSets) {
  StatusGrid grid;
  for (const auto source : {StatusGrid::Equipment, StatusGrid::Party, StatusGrid::Party})
    for (const int status : {Status::Special, Status::Special2, Status::Functions, Status::TankRank})
      grid.add(source, {status, 4});
  EXPECT_EQ(grid.at(StatusGrid::Party, Status::TankRank), 8);
  grid.deriveTank(mainCampSpeed);
  // The value 4 was added three times. As a set it stays 4, that is bit 2, and P_spfactor counts
  // the three additions at index 2, or at 32 + 2 for the second set. Functions are summed instead
  // and give 12.
  EXPECT_EQ(ps.P_factor, (std::array{4, 4}));
  EXPECT_EQ(ps.P_spfactor[2], 3);
  EXPECT_EQ(ps.P_spfactor[34], 3);
  EXPECT_EQ(ps.P_tankswitch, 12);
  EXPECT_EQ(ps.P_tankRank, 3);

  // An empty grid must bring the counters back to zero, so they are set anew and not added to.
  StatusGrid{}.deriveTank(mainCampSpeed);
  EXPECT_EQ(ps.P_spfactor[2], 0);
}

TEST_F(StatusGridTest, AbsurdLevelsNeitherWrapNorDivideByZero) {
  ps.S_trophy.fill(-1);
  for (const int level : {INT_MIN, -1550, INT_MAX}) {
    ps.S_tankLv.fill(level);
    deriveChallengeTank();
    // A division by zero would give infinity, and a wrapped level could give a negative interval.
    EXPECT_TRUE(std::isfinite(ps.P_shotinterval) && ps.P_shotinterval > 0) << level;
    EXPECT_TRUE(ps.P_shotnumber >= 2 && ps.P_shotnumber <= 25) << level;
  }
  // Holds for INT_MAX, the last level in the loop: the power stops at the limit instead of
  // wrapping round.
  EXPECT_EQ(ps.P_shotpower, INT_MAX);
}

}  // namespace
}  // namespace pelka
