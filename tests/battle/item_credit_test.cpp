/*
 * Checks what `ItemDrop::setItem` does to the player's stock when an item code is credited or
 * taken away. `give` and `take` build codes that differ only in the last argument, 0 or 1, and the
 * results are read from `ps` and through `Stock`. All of that is global, so the fixture resets it
 * before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/item_drop.h"
#include "core/ps.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct ItemCredit : testing::Test {
  ItemCredit() { ps = {}; }

  static void give(int id, int quality, int count) {
    ItemDrop::setItem(Util::createItem(id, quality, count, 0));
  }
  static void take(int id, int quality, int count) {
    ItemDrop::setItem(Util::createItem(id, quality, count, 1));
  }
  static std::array<int, 8> counts(int id) {
    std::array<int, 8> held{};
    for (int quality = 0; quality < 8; ++quality) held[quality] = Stock::materialCount(id, quality);
    return held;
  }
};

TEST_F(ItemCredit, BattleDropsBecomePointsAndLevelsAndAreListed) {
  give(0, 3, 2);
  give(0, 7, 65535);
  give(0, 3, 1);
  give(1, 0, 5);
  give(2, 0, 1);
  // Three items of quality 3 at 100 points, and 65535 of quality 7 at 300000. The sum is about
  // 19.7 billion, beyond 32 bits, hence the LL.
  EXPECT_EQ(ps.L_score, 300 + 300'000LL * 65535);
  EXPECT_EQ(ps.S_tankLv[1], 1);
  EXPECT_EQ(ps.S_tankLv[2], 1);
  // The keys are ten times the id plus the quality, so id 1 of quality 0 is 10. The two gifts
  // under key 3 are merged, 2 + 1.
  EXPECT_THAT(ps.C_getItemList, ElementsAre(Pair(3, 3), Pair(7, 65535), Pair(10, 5), Pair(20, 1)));
  EXPECT_THAT(ps.S_materialitem, testing::Each(0));
}

TEST_F(ItemCredit, MaterialsAreAddedAndTakenButNeverOwed) {
  for (const int id : {3, 127}) {
    give(id, 2, 30);
    give(id, 3, 7);
    take(id, 2, 12);
    EXPECT_THAT(counts(id), ElementsAre(0, 0, 18, 7, 0, 0, 0, 0));
    // Only 18 are left, so taking 19 stops at 0.
    take(id, 2, 19);
    EXPECT_THAT(counts(id), ElementsAre(0, 0, 0, 7, 0, 0, 0, 0));
  }
  const auto before = ps.S_materialitem;
  for (const int id : {128, 500, 700, 801, 2047}) give(id, 0, 9);
  EXPECT_EQ(ps.S_materialitem, before);
  EXPECT_THAT(ps.S_equipitem, testing::Each(0));
  EXPECT_TRUE(ps.C_getItemList.empty());
}

TEST_F(ItemCredit, EquipmentIsOwnedAndThenRisesToTen) {
  for (int times = 1; times <= 20; ++times) {
    give(507, 0, 1);
    // The first gift makes it owned, as 1, and ten more raise it to 11, where the rest change
    // nothing.
    EXPECT_EQ(Stock::equipmentEntry(7), std::min(times, 11));
  }
  EXPECT_EQ(Stock::equipmentEntry(8), 0);
}

TEST_F(ItemCredit, ARemovalNeverCredits) {
  Stock::setMaterialCount(1, 0, 5);
  Stock::setMaterialCount(0, 4, 300);
  ps.L_score = 65536 + 400;
  take(1, 0, 2);
  take(2, 0, 2);
  take(501, 0, 1);
  take(0, 4, 100);
  EXPECT_THAT(ps.S_tankLv, testing::Each(0));
  EXPECT_EQ(Stock::equipmentEntry(1), 0);
  EXPECT_EQ(Stock::materialCount(1, 0), 3);
  EXPECT_EQ(ps.L_score, 65536 + 400);

  take(0, 0, 100);
  // Counts 0 and 1 of id 0 are the score's lower and upper 16 bits: 65936 - 100 = 65836, which is
  // 65536 + 300. Quality 4 is an ordinary count, lowered from 300 to 200 above.
  EXPECT_THAT(counts(0), ElementsAre(300, 1, 0, 0, 200, 0, 0, 0));
  take(0, 1, 100);
  // Quality 1 costs 5 points apiece, so 500 go from 65836.
  EXPECT_EQ(ps.L_score, 65536 - 200);
  EXPECT_THAT(counts(0), ElementsAre(65336, 0, 0, 0, 200, 0, 0, 0));
  // This would cost 100000, more than there is, so the score stops at 0.
  take(0, 3, 1000);
  EXPECT_EQ(ps.L_score, 0);
  EXPECT_TRUE(ps.C_getItemList.empty());
}

// Above 50000, twenty items become one of the next quality, or nineteen with a bonus of 1, rounded
// up: 50001 becomes 49981 and 1. The rise can go on, as 400 over gives 20 of quality 6 and those
// give 1 of quality 7. Quality 7 has nowhere to go and stops at 65535.
TEST_F(ItemCredit, AnExcessGoesUpAQualityAndNothingWraps) {
  struct Case {
    int bonus, quality, count;
    std::array<int, 3> before, after;  // Qualities 5 to 7.
  };
  for (const auto& [bonus, quality, count, before, after] : {
           Case{0, 5, 10, {49990, 0, 0}, {50000, 0, 0}},
           {0, 5, 40, {50000, 0, 0}, {50000, 2, 0}},
           {0, 5, 1, {50000, 0, 0}, {49981, 1, 0}},
           {1, 5, 38, {50000, 0, 0}, {50000, 2, 0}},
           {0, 5, 400, {50000, 50000, 0}, {50000, 50000, 1}},
           {0, 6, 65535, {0, 65525, 0}, {0, 50000, 4053}},
           {0, 7, 65535, {0, 0, 60000}, {0, 0, 65535}},
       }) {
    ps = {};
    ps.P_exchange = bonus;
    for (int tier = 0; tier < 3; ++tier) Stock::setMaterialCount(9, 5 + tier, before[tier]);
    give(9, quality, count);
    EXPECT_THAT(counts(9), ElementsAre(0, 0, 0, 0, 0, after[0], after[1], after[2]));
    // Nothing may spill into the next id.
    EXPECT_THAT(counts(10), testing::Each(0));
  }
}

}  // namespace
}  // namespace pelka
