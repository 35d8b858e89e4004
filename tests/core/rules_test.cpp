/*
 * Pins down the rules of the game as plain numbers: scaling of enemies, bosses, packed item codes
 * and stock words, battle values, damage and chances. Most of these functions read the global
 * `ps`, so a test writes the fields that matter and calls the function, with no scene involved.
 * Limits are tested from both sides, and the last test feeds extreme arguments to many functions
 * at once.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/ps.h"
#include "core/stock.h"
#include "core/util.h"
#include "platform/services.h"

namespace pelka {
namespace {

using namespace Util;

class RulesTest : public testing::Test {
 protected:
  // The state is global and would otherwise carry over from one test to the next.
  RulesTest() { ps = {}; }
};

TEST_F(RulesTest, StageNumbersScaleEnemiesInSinglePrecision) {
  // The tier is the number of full thousands, held between 0 and 7: 6999 gives 6, and both 7000
  // and 20000 give 7.
  for (const auto& [stage, tier] :
       {std::pair{-5000, 0}, {999, 0}, {1000, 1}, {6999, 6}, {7000, 7}, {20000, 7}})
    EXPECT_EQ(sTl(stage), tier) << stage;
  EXPECT_EQ(sTh(2, 1), 54000);
  // One less than 54000 × 1.05 = 56700. The loss comes from single precision, so doing the sum in
  // double would change the result.
  EXPECT_EQ(sTh(2, 11), 56699);
  EXPECT_EQ(sTh(0, 1051), 1280);
  EXPECT_EQ(sTh(2, 7191), 180000000);
  EXPECT_EQ(sTs(5, 7191), 13500000);
  EXPECT_EQ(sTp(5, 7191), 24000);
  EXPECT_EQ(sTh(0, 991), sTh(0, 191)) << "areas past the table keep its last rate";
  EXPECT_EQ(sTh(0, -11), sTh(0, 1));
}

TEST_F(RulesTest, BossesFollowTheAreaAndTheRun) {
  // Stage 151 brings back boss 6 of stage 1, and a negative stage is treated like the first.
  for (const auto& [stage, boss] : {std::pair{1, 6}, {131, 22}, {141, 2}, {151, 6}, {3011, 31}, {-11, 6}})
    EXPECT_EQ(getBossId(stage), boss) << stage;
  EXPECT_FALSE(isSeenBoss(6, 5));
  EXPECT_TRUE(isSeenBoss(6, 6));
  EXPECT_FALSE(isSeenBoss(31, 10));
  EXPECT_TRUE(isSeenBoss(31, 11));
  EXPECT_TRUE(isSeenBoss(22, 30000));
  EXPECT_FALSE(isSeenBoss(22, 30001));
}

TEST_F(RulesTest, ItemCodesPackAndUnpack) {
  // The count fills the low 16 bits, the quality the next three, and the id lies above: (3 × 8 +
  // 2) × 65536 + 5 = 1703941. For id 505 below, the quality of 7 is left out: 505 × 8 × 65536 + 1.
  EXPECT_EQ(createItem(3, 2, 5, 0), 1'703'941);
  EXPECT_EQ(createItem(505, 7, 1, 0), 264'765'441);
  // The largest id, quality and count together with the flag: each field must come back without
  // bits of its neighbours.
  const int code = createItem(127, 7, 65535, 1);
  EXPECT_EQ(itemDetail(code, ItemField::Id), 127);
  EXPECT_EQ(itemDetail(code, ItemField::Quality), 7);
  EXPECT_EQ(itemDetail(code, ItemField::Count), 65535);
  EXPECT_EQ(itemDetail(code, ItemField::Remove), 1);
}

TEST_F(RulesTest, MaterialCountsNeverSpillIntoANeighbour) {
  // Two counts of 16 bits share a word, and each id has four words. Qualities 4 and 5 of id 3 are
  // thus the low and high half of word 3 × 4 + 2 = 14. A count of 70000 is held at 65535, -1 is
  // stored as 0, and quality 8 does not exist and is ignored.
  Stock::setMaterialCount(3, 4, 70000);
  Stock::setMaterialCount(3, 5, 0x8001);
  Stock::setMaterialCount(3, 4, 2);
  Stock::setMaterialCount(3, 6, -1);
  Stock::setMaterialCount(3, 8, 9);
  EXPECT_EQ(ps.S_materialitem[14], static_cast<int>(0x80010002));
  EXPECT_EQ(std::ranges::count(ps.S_materialitem, 0), 511);
  // The top bit of this count is the sign bit of the word, so reading must not extend the sign.
  EXPECT_EQ(getMaterialStockNumber(3, 5), 0x8001);
  Stock::setMaterialCount(3, 4, 70000);
  EXPECT_EQ(Stock::materialCount(3, 4), 65535);
}

TEST_F(RulesTest, StoredLevelsAreReadNoHigherThanTheirTables) {
  EXPECT_EQ(Stock::equipmentLevel(9), std::nullopt);
  // Entries take four bits, eight to a word: equipment 9 is the second entry of word 1, hence
  // 0x40. Ids from 500 address equipment in the shared lookup, where 509 gives level 3.
  Stock::setEquipmentEntry(9, 4);
  EXPECT_EQ(ps.S_equipitem[1], 0x40);
  EXPECT_EQ(getMaterialStockNumber(509, 10), 3);
  EXPECT_EQ(getMaterialStockNumber(510, 10), 0);
  // With all bits set each entry is 15, more than a table holds. Equipment 17 is read as level 10,
  // while 18 counts as not held.
  ps.S_equipitem.fill(-1);
  EXPECT_EQ(Stock::equipmentLevel(17), 10);
  EXPECT_EQ(Stock::equipmentLevel(18), std::nullopt);

  ps.S_tankLv.fill(-1);
  // Skills use four bits as well but store the level itself, not the level plus one. Node 15 is
  // the top entry of word 1.
  Stock::setSkillEntry(15, 3);
  EXPECT_EQ(ps.S_tankLv[1], 0x3fffffff);
  for (const auto& [node, level] : {std::pair{0, 1}, {1, 0}, {2, 10}, {15, 3}, {62, 0}, {127, 0}})
    EXPECT_EQ(Stock::skillLevel(node), level) << node;
}

TEST_F(RulesTest, ACompanionRanksByItsHighestRarity) {
  EXPECT_EQ(getCharRank(7), -1);
  Stock::holdAtRarity(7, 1);
  Stock::holdAtRarity(7, 6);
  EXPECT_EQ(ps.S_charRare[15], 0x10000);
  EXPECT_EQ(getCharRank(7), 6);
  // Rarity 6 is counted in this word and rarity 1 in another. A word of -1 does not count as held,
  // so the rank falls back to 1.
  ps.S_charRare[15] = -1;
  EXPECT_EQ(getCharRank(7), 1);
}

TEST_F(RulesTest, TankModesAndTheBoostChangeTheBattleValues) {
  struct Case {
    int mode, skill;
    bool boost;
    int power, cancel, defence;
    float interval, recovery;
  };
  // Results drop their fraction. Super attack multiplies power by 1.3 + skill / 1000: 1001 × 2.2 =
  // 2202.2 gives 2202. Super defence multiplies defence by 2 + skill / 500: 1001 × 3.2 gives 3203.
  // The boost adds 30 to the cancel value before super defence takes it times 1.3: 131 × 1.3 gives
  // 170.
  const std::vector<Case> cases{
      {TankMode::Normal, 0, false, 1001, 101, 1001, 5.2f, 1},
      {TankMode::Normal, 0, true, 1001, 131, 1001, 3.12f, 1},
      {TankMode::SuperAttack, 0, false, 1301, 101, 500, 4, 0.2f},
      {TankMode::SuperAttack, 900, false, 2202, 101, 1001, 5.2f / 2.2f, 1},
      {TankMode::SuperDefence, 100, false, 600, 131, 2202, 5.2f / 0.9f, 1.6f},
      {TankMode::SuperDefence, 101, true, 601, 170, 2204, 3.12f, 1.601f},
      {TankMode::SuperDefence, 600, false, 1001, 131, 3203, 5.2f, 2.1f},
  };
  ps.P_shotpower = ps.P_defence = 1001;
  ps.P_shotoffset = 101;
  ps.P_shotinterval = 1;
  for (const Case& c : cases) {
    // The index is found from the address, so `c` has to remain a reference into the vector.
    SCOPED_TRACE(&c - cases.data());
    ps.P_superswitch = c.mode;
    ps.P_superpower = c.mode == TankMode::SuperAttack ? c.skill : 0;
    ps.P_superdefence = c.mode == TankMode::SuperDefence ? c.skill : 0;
    ps.C_isRew = c.boost;
    EXPECT_EQ(getShotpower(), c.power);
    EXPECT_EQ(getShotoffset(), c.cancel);
    EXPECT_EQ(getDefence(), c.defence);
    EXPECT_FLOAT_EQ(getShotinterval(), c.interval);
    EXPECT_FLOAT_EQ(getRecovery(), c.recovery);
  }
}

TEST_F(RulesTest, DefenceSoftensHitsAndTheBoostHalvesThem) {
  for (const auto& [defence, taken] : {std::pair{0, 100.f}, {100, 76.92f}, {300, 41.67f}, {-500, 100.f}}) {
    ps.C_isRew = false;
    EXPECT_NEAR(calcDamage(100, defence), taken, 0.01) << defence;
    ps.C_isRew = true;
    EXPECT_NEAR(calcDamage(100, defence), taken / 2, 0.01) << defence;
  }
}

TEST_F(RulesTest, AWeakerShakeAddsALittle) {
  // A strength of 3 asks for 30. A count of 10 is raised to that, while 35 is already higher and
  // gains 2.
  for (const auto& [before, after] : {std::pair{10.f, 30.f}, {35.f, 37.f}}) {
    ps.doShakeCount = before;
    doShake(3);
    EXPECT_EQ(ps.doShakeCount, after);
  }
}

TEST_F(RulesTest, ChancesBitsAndCurves) {
  // Supplies the services for the random numbers while this test runs.
  const ServiceScope scope;
  int hits = 0;
  for (int i = 0; i < 4000; ++i) hits += GetPar(25) ? 1 : 0;
  // The spread of 4000 draws at 25% is about 27, so a margin of 100 is rarely missed by chance.
  EXPECT_NEAR(hits, 1000, 100);
  EXPECT_TRUE(GetFlg(4, 34));
  EXPECT_FALSE(GetFlg(-1, 3));
  EXPECT_EQ(bitCount(-1), 32);
  EXPECT_NEAR(easing(0, 0.25f), 0.1464, 0.0001);
  EXPECT_EQ(easing(2, 0.5f), 0);
}

// The sanitizers and the library's bounds checks do most of the judging here.
TEST_F(RulesTest, AbsurdArgumentsStayInsideTheTables) {
  const std::array absurd{INT_MIN, -1, 0, 23, 31, 128, 500, 628, 801, INT_MAX};
  for (const int a : absurd) {
    for (const int b : absurd) {
      EXPECT_GT(sTh(a, b), 0);
      EXPECT_GT(sTs(a, b), 0);
      EXPECT_GT(sTp(a, b), 0);
      EXPECT_FALSE(isSeenBoss(-1, b));
      EXPECT_EQ(getMaterialStockNumber(a, b), 0);
      EXPECT_EQ(getCharRank(a), -1);
      EXPECT_GT(calcDamage(1, a), 0);
      // The results from here on are dropped: the calls just have to return without leaving their
      // tables.
      createItem(a, b, a, b);
      GetFlg(a, b);
      getIdToTitleText(a, b);
      getCustomTitleText(a);
      getFactor(a, b);
      getFactor(charStatus{.id = a});
      getRareColor(a, b);
      getMaterialItem(a, b);
    }
  }
  // The modes multiply these values, so the results must stop at INT_MAX instead of overflowing.
  ps.P_shotpower = ps.P_defence = ps.P_shotoffset = ps.P_superpower = ps.P_superdefence = INT_MAX;
  ps.P_superswitch = TankMode::SuperAttack;
  EXPECT_EQ(getShotpower(), INT_MAX);
  ps.P_superswitch = TankMode::SuperDefence;
  EXPECT_EQ(getDefence(), INT_MAX);
  EXPECT_EQ(getShotoffset(), INT_MAX);
}

}  // namespace
}  // namespace pelka
