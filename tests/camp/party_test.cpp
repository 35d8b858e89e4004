/*
 * Checks how the camp turns saved progress into the tank's values, without opening the scene.
 * Tests write experience, skills, equipment and seats into ps and Stock, call derive(), and read
 * the P_ values or the companion list party.cs. The later tests cover sorting and the texts of the
 * companion list, which need no derive().
 */
#include "camp/main/party.h"

#include "camp/main/companion_detail.h"
#include "camp/main/companion_sort.h"
#include "camp/main/skill_tree.h"
#include "core/stock.h"
#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/tables/items.h"
#include "core/util.h"
#include "support/game_driver.h"

namespace pelka::camp {
namespace {

using testing::ElementsAre;

constexpr int secondSeatNode = 6;

struct CampRules : testing::Test {
  GameDriver game;
  Party party;

  CampRules() { Util::saveData(SaveOp::Reset); }

  static void hold(int id, int level) {
    // Experience must exceed a threshold to reach its level: 200 is still unlisted, 201 is level
    // 1. Hence the added point, which gives exactly the wanted level.
    ps.S_charExp[id] = companions::expTable[level - 1] + 1;
    Stock::holdAtRarity(id, 1);
  }
  // Saved fields reach the P_ values through these three steps, so a test calls this again after
  // each change it wants to see.
  void derive(Sources sources = Sources::All) {
    Party::setPartyLv();
    party.buildRecords();
    party.recalculateStatus(sources);
  }
};

TEST_F(CampRules, OnlyHeldCompanionsPastTheFirstThresholdAreListed) {
  // Rarity 0 still counts as held. Ids 1 and 8 lack the experience, 101 stays out in spite of
  // having enough, and 9 below has experience but is not held.
  for (const auto& [id, experience] :
       {std::pair{1, 200}, {3, 201}, {4, 461}, {7, INT32_MAX}, {8, -5}, {101, 999}}) {
    ps.S_charExp[id] = experience;
    Stock::holdAtRarity(id, 0);
  }
  ps.S_charExp[9] = 5000;
  derive();
  std::vector<std::pair<int, int>> listed;
  for (const charStatus& companion : party.cs) listed.emplace_back(companion.id, companion.lv);
  EXPECT_THAT(listed, ElementsAre(std::pair{3, 1}, std::pair{4, 2}, std::pair{7, 100}));
}

TEST_F(CampRules, EverySourceAddsToTheTank) {
  derive();
  EXPECT_EQ(ps.P_shotpower, 100);
  EXPECT_FLOAT_EQ(ps.P_movespeed, 0.08f);

  Stock::setSkillEntry(2, 4);
  Stock::setEquipmentEntry(1, 3);
  ps.S_nowequip = {1, 2};  // The second is not owned.
  hold(1, 50);             // Attack 125 on the straight curve, and 10 for the speed.
  ps.S_nowparty[0] = 1;
  Stock::setBonusTrophy(5, true);
  // A stock entry is the level plus one, with 0 for a piece not owned, so entry 3 reads the
  // parameters at index 2.
  const int gear = items::param[1][2][items::AttackSlot].value;
  // Each source is derived alone on the same save, so a sum must start again from the base of 100
  // and not build on the previous round. All together give 4 + 68 + 1000 = 1072 and the gear.
  for (const auto& [sources, attack] : {std::pair{Sources::Skills, 4},
                                        {Sources::Equipment, gear},
                                        {Sources::Party, 62 + 6},
                                        {Sources::Trophies, 1000},
                                        {Sources::All, 1072 + gear}}) {
    derive(sources);
    EXPECT_EQ(ps.P_shotpower, 100 + attack);
  }
  derive(Sources::Party);
  // The 10 for speed is a percentage: 0.08 raised by a tenth is 0.088.
  EXPECT_FLOAT_EQ(ps.P_movespeed, 0.088f);
  EXPECT_THAT(ps.P_spiritdiv[0], ElementsAre(140 * 300, 600 * 300, 50 * 300 + 300000));
}

TEST_F(CampRules, TheLeftPieceDecidesTheShotShape) {
  // Maps a shot shape to a type that grants it at the top level; if several do, the last one
  // stays. The lookup with at() throws if shape 1 or 2 has no type.
  std::map<int, int> typeByShape;
  for (int type = 1; type < items::typeCount; ++type) {
    Stock::setEquipmentEntry(type, 11);
    for (const StatusBonus bonus : items::param[type][10])
      if (bonus.status == Status::ShotType) typeByShape[bonus.value] = type;
  }
  for (const int left : {1, 2}) {
    // 3 - left is the other shape, so both orders of the same two pieces are tried and only their
    // position can decide.
    ps.S_nowequip = {typeByShape.at(left), typeByShape.at(3 - left)};
    derive();
    EXPECT_EQ(ps.P_shottype, left);
  }
}

TEST_F(CampRules, SeatsThatNoSkillOpensAreEmptiedInTheSave) {
  for (const int id : {1, 3, 4}) hold(id, 5);
  ps.S_nowparty = {1, 3, 4, 0};
  // One opened node makes two seats in all, so the rider in the third seat is dropped, and the
  // restart shows that the save itself was changed.
  Stock::setSkillEntry(secondSeatNode, 1);
  derive();
  game.restart();
  EXPECT_THAT(ps.S_nowparty, ElementsAre(1, 3, 0, 0));
}

TEST_F(CampRules, AnUnlistedRiderGivesNoStatsAndBorrowsTheFirstSpirit) {
  ps.S_nowparty[0] = 9;
  derive();
  // With nobody listed there is no spirit to borrow. Once companion 3 is listed at level 7, the
  // seat of the unlisted rider shows 7, but the hit points stay at the base of 100.
  EXPECT_EQ(ps.P_spirit[0], 0);
  hold(3, 7);
  derive();
  EXPECT_EQ(ps.P_spirit[0], 7);
  EXPECT_EQ(ps.P_maxhp, 100);
}

TEST_F(CampRules, OverlongSkillLevelsCountAsTheLastAndStayStored) {
  ps.S_tankLv.fill(-1);
  derive();
  EXPECT_EQ(SkillTree::getSkillPointUsed(), 13479);
  EXPECT_EQ(SkillTree::trainingRate(), 100);
  EXPECT_EQ(ps.P_shotnumber, 5);
  game.restart();
  EXPECT_THAT(ps.S_tankLv, testing::Each(-1));
}

// The order of equal keys is part of the contract. Levels {1, 1, 2} descending give 2, 1, 0, where
// a stable sort would give 2, 0, 1, so a standard sort cannot simply take its place.
TEST_F(CampRules, SortGivesEqualKeysItsOwnOrder) {
  struct Case {
    std::vector<int> levels;
    bool descending;
    std::vector<int> order;
  };
  for (const auto& [levels, descending, order] : {Case{{}, true, {}},
                                                  {{4, 4, 4}, true, {0, 1, 2}},
                                                  {{1, 1, 2}, true, {2, 1, 0}},
                                                  {{2, 2, 1}, false, {2, 1, 0}},
                                                  {{2, 1, 2, 3, 1}, true, {3, 0, 2, 1, 4}},
                                                  {{2, 1, 2, 3, 1}, false, {4, 1, 2, 0, 3}}})
    for (const SortKey::Id key : {SortKey::Level, SortKey::Usage}) {
      std::vector<charStatus> list;
      for (const int level : levels) {
        // The id is the position before sorting, which makes the sorted ids readable as a
        // permutation.
        list.push_back({.id = static_cast<int>(list.size()), .lv = level});
        list.back().setdata();
      }
      sort(list, key, descending);
      std::vector<int> ids;
      std::ranges::transform(list, std::back_inserter(ids), &charStatus::id);
      EXPECT_EQ(ids, order);
    }
}

TEST_F(CampRules, LongNamesAreWrittenSmaller) {
  // Four characters are written at size 32, six at size 24. The joined order shown is the value at
  // index 7 of all.
  EXPECT_EQ(getCharListText(SortKey::Joined, {.name = "あいうえ", .all = {0, 0, 0, 0, 0, 0, 0, 3}}),
            "<size=32>あいうえ</size>\n<b><size=40>3</size></b>番目");
  EXPECT_EQ(getCharListText(SortKey::Name, {.name = "あいうえおか", .nameyomi = "よみ"}),
            "<size=23>よみ</size>\n<size=24>あいうえおか</size>");
}

TEST_F(CampRules, RecentStagesWalkBackByRuns) {
  // Up to three stages are listed, newest first. A highest stage of 173 lies in the run that ends
  // at 175, so that stage is already included.
  for (const auto& [id, highest, text] : {std::tuple{1, 3000, "未発見"},
                                          {BossId::gusara, 1, "未発見"},
                                          {BossId::gusara, 27, "10, 5"},
                                          {BossId::gusara, 173, "175, 170, 165"},
                                          {BossId::mudeki, 3000, "出現ステージ不明"}}) {
    ps.S_laststage = highest;
    charStatus companion{.id = id, .entrance = {-1}};
    EXPECT_EQ(recentStagesText(companion), text) << highest;
  }
}

}  // namespace
}  // namespace pelka::camp
