/*
 * Holds the constant game tables to rules that the code reading them may rely on, so that a slip
 * in editing a table shows up here rather than in play. The tests walk the tables directly,
 * without a scene or the global ps. Some compare totals or sets with fixed numbers, which have to
 * be changed along with the table; others check a relation between neighbouring entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/tables/enemyL.h"
#include "core/tables/items.h"
#include "core/tables/tank.h"

namespace pelka {
namespace {

// Looks for a neighbour pair whose left side is greater or equal, so a repeated value fails as
// well. An empty or one-element table passes.
bool risesStrictly(const auto& values) {
  return std::ranges::adjacent_find(values, std::greater_equal{}) == values.end();
}

TEST(Tables, TheSkillTreeHas423LevelsFor13479Points) {
  int levels = 0;
  int points = 0;
  std::vector<int> emptyNodes;
  for (int n = 0; n < std::ssize(tank::skill); ++n) {
    levels += tank::skill[n].lastLevel();
    for (const auto& level : tank::skill[n].levels) points += level.cost;
    if (tank::skill[n].status == Status::None) emptyNodes.push_back(n);
  }
  EXPECT_EQ(levels, 423);
  EXPECT_EQ(points, 13479);
  EXPECT_EQ(emptyNodes, (std::vector{1, 7, 13, 29, 35, 47, 49, 61, 62, 63, 64, 65}));
  EXPECT_EQ(tank::skill[55].levels[6].value, 100);
}

TEST(Tables, ThresholdsRise) {
  EXPECT_TRUE(risesStrictly(companions::expTable));
  EXPECT_TRUE(risesStrictly(enemy::newEnemyStageTable));
}

TEST(Tables, EveryCharacterHasItsOwnNameAndEveryBossItsCaptions) {
  // The stage bosses come from conv; mudeki is added by hand so that it is held to the same
  // caption rule.
  std::set<int> bosses(enemyL::conv.begin(), enemyL::conv.end());
  bosses.insert(BossId::mudeki);
  std::set<std::string_view> names;
  std::set<std::string_view> captions;
  for (int id = 0; id < companions::count; ++id) {
    names.insert(companions::charName[id][companions::ShortName]);
    if (bosses.contains(id))
      captions.insert(companions::spellCardName[id].begin(), companions::spellCardName[id].end());
    // Someone who is not a boss must have a caption row equal to the name row, while a boss must
    // have a row that differs.
    EXPECT_EQ(companions::spellCardName[id] != companions::charName[id], bosses.contains(id)) << id;
  }
  EXPECT_EQ(names.size(), 101U);
  EXPECT_EQ(captions.size(), 45U);
  EXPECT_EQ(companions::charName[BossId::obaku][companions::ShortName], "おばく");
  EXPECT_EQ(companions::charName[BossId::mudeki][companions::ShortName], "ムデキ");
}

TEST(Tables, NameKeysFollowTheReadings) {
  const auto& key = companions::charNameOrder;
  EXPECT_LT(key[BossId::obaku], key[BossId::gusara]);
  EXPECT_LT(key[BossId::gusara], key[BossId::rudaho]);
  // The keys are 1 to 99 without 50, plus a second 54 and two 999, which makes 98 + 3 = 101
  // entries. A multiset is needed because a set would hide the duplicates.
  std::multiset<int> expected{54, 999, 999};
  for (int i = 1; i <= 99; ++i)
    if (i != 50) expected.insert(i);
  EXPECT_EQ(std::multiset<int>(key.begin(), key.end()), expected);
}

TEST(Tables, EquipmentGrowsWithEachLevelAndLeavesNoGapInItsSlots) {
  for (int type = 1; type < items::typeCount; ++type) {
    // Starts at 1 because each level is compared with the one below; level 0 serves only as the
    // base.
    for (int level = 1; level <= items::maxLevel; ++level) {
      const auto& slots = items::param[type][level];
      for (const auto stat : {items::AttackSlot, items::DefenceSlot, items::HpSlot})
        EXPECT_GT(slots[stat].value, items::param[type][level - 1][stat].value) << type;
      // Slots with a bonus must all come before those with None: a None between two bonuses fails.
      EXPECT_TRUE(std::ranges::is_partitioned(slots, [](StatusBonus b) { return b.status != Status::None; }))
          << type;
    }
  }
}

TEST(Tables, RecipesNameRealThingsOnce) {
  for (int type = 1; type < items::typeCount; ++type) {
    for (const auto& recipe : items::necessary[type]) {
      SCOPED_TRACE(type);
      std::set<std::pair<int, int>> pairs;
      for (const auto& [id, quality, count] : recipe) {
        // A count of 0 marks an unused entry, whose id and quality are not checked.
        if (count == 0) continue;
        EXPECT_TRUE(pairs.emplace(id, quality).second);
        // Equipment may need only equipment of a lower type, so no chain of recipes can lead back
        // to its own product.
        if (items::isEquipment(id))
          EXPECT_TRUE(id - items::equipmentBase < type && quality == items::prerequisiteQuality);
        else
          EXPECT_TRUE(!items::materialName.at(id).empty() && quality <= 7);
      }
      EXPECT_FALSE(pairs.empty());
    }
  }
}

TEST(Tables, WavesUseEveryFiringStyleAndNoSeriesThatAnEnemyLacks) {
  using namespace enemy;
  std::map<int, std::set<int>> styles;
  for (const auto& preset : normalEnemyPreset) {
    for (const PresetEntry& entry : preset) {
      // The last digit of a series is its path, from 1 up to 2 or 6 depending on the kind, and the
      // digits before it are the firing style: 23 is style 2 on path 3.
      const int paths = entry.kind == Crow || entry.kind == Iwa || entry.kind == Thisshu ? 2 : 6;
      EXPECT_TRUE(entry.series % 10 >= 1 && entry.series % 10 <= paths) << entry.kind << ' ' << entry.series;
      styles[entry.kind].insert(entry.series / 10);
    }
    EXPECT_EQ(preset[18].minTier, 0);
    EXPECT_EQ(preset[24].minTier, 6);
    EXPECT_EQ(preset[24].time, 1250);
  }
  const std::map<int, std::set<int>> expected{{Fairy, {0, 1}},        {Crow, {0}},    {Iwa, {0}},
                                              {Yuki, {0, 2, 3}},      {Thisshu, {0}}, {Wisp, {0, 1, 2}},
                                              {Onnmyou, {0, 1, 2, 3}}};
  // Comparing whole maps catches a style that no wave uses as well as one that is not expected.
  EXPECT_EQ(styles, expected);
}

}  // namespace
}  // namespace pelka
