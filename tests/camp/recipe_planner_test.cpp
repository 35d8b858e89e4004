/*
 * Checks that planRecipe() covers a recipe from stock with the right substitutes, and that
 * EquipItem spends exactly what was planned. Fixed cases pin down the order of preference, and a
 * random test then checks plans against an independent calculation of the exchange rates. The
 * global ps holds the stock, so each test begins by clearing it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <span>

#include "camp/workshop/equip_item.h"
#include "core/ps.h"
#include "core/stock.h"
#include "core/util.h"
#include "platform/log.h"

namespace pelka {
namespace {

using enum Feasibility;
using Rows = std::vector<items::Requirement>;

std::string textOf(std::span<const items::Requirement> rows) {
  std::string text;
  // Rows with count 0 are skipped, so an array with unused rows compares equal to a short list.
  // Row order still matters.
  for (const auto& [id, quality, count] : rows)
    if (count != 0) text += fmt::format("{}:{}:{} ", id, quality, count);
  return text;
}

struct RecipePlanner : testing::Test {
  std::vector<std::string> log;
  // Declared after log, so it is destroyed first and its callback cannot write into a vector that
  // is already gone.
  platform::LogRedirect redirect{[this](auto, std::string_view text) { log.emplace_back(text); }};

  RecipePlanner() { ps = {}; }

  static void hold(const Rows& stock) {
    // Clears all of ps, including P_exchange and the score, so those are set after this call. For
    // equipment the count of a row is a level, stored as level plus one.
    ps = {};
    for (const auto& [id, quality, count] : stock)
      if (items::isEquipment(id))
        Stock::setEquipmentEntry(id - items::equipmentBase, count + 1);
      else
        Stock::setMaterialCount(id, quality, count);
  }
};

TEST_F(RecipePlanner, ChoosesSubstitutesInOrderOfPreference) {
  struct Case {
    const char* name;
    Recipe recipe;
    Rows stock;
    Feasibility outcome;
    // A negative count is change handed back: if 3 are needed and one of the next quality yields
    // 10, the plan holds that one and -7 of the needed quality.
    Rows plan;
    // One of the next higher quality yields 10 plus this bonus, 20 minus the bonus of the next
    // lower make one, and so do 100 dust, id 0, of the same quality. In the case "and dust", 14
    // are met by 1 exact, 10 from a higher one, 1 from 20 lower and 2 from 200 dust.
    int bonus = 0;
  };
  // clang-format off
  const std::vector<Case> cases{
    {"exact", {{{5, 2, 3}, {501, 10, 3}}}, {{5, 2, 3}, {501, 10, 4}}, Exact, {{5, 2, 3}, {501, 10, 3}}},
    {"higher, with change", {{{5, 2, 3}}}, {{5, 3, 1}, {5, 1, 900}}, WithSubstitutes, {{5, 3, 1}, {5, 2, -7}}},
    {"change nets out", {{{5, 2, 3}}}, {{5, 2, 2}, {5, 3, 1}}, WithSubstitutes, {{5, 2, -7}, {5, 3, 1}}},
    {"beside a reservation", {{{5, 0, 10}, {5, 1, 3}}}, {{5, 1, 25}}, WithSubstitutes, {{5, 1, 4}}},
    {"reserved is not free", {{{5, 0, 10}, {5, 1, 3}}}, {{5, 1, 3}}, Impossible, {}},
    {"lower", {{{5, 2, 12}}}, {{5, 3, 1}, {5, 1, 300}}, WithSubstitutes, {{5, 1, 240}}},
    {"too few lower", {{{5, 2, 1}}}, {{5, 1, 19}}, Impossible, {}},
    {"the better rate", {{{5, 2, 12}}}, {{5, 1, 19}, {5, 3, 1}}, WithSubstitutes, {{5, 3, 1}, {5, 1, 19}}, 1},
    {"higher and lower", {{{5, 2, 13}}}, {{5, 3, 1}, {5, 1, 99}}, WithSubstitutes, {{5, 3, 1}, {5, 1, 60}}},
    {"and dust", {{{5, 4, 14}}}, {{5, 4, 1}, {5, 5, 1}, {5, 3, 39}, {0, 4, 999}}, WithSubstitutes,
     {{5, 4, 1}, {5, 5, 1}, {5, 3, 20}, {0, 4, 200}}},
    {"dust is shared", {{{5, 4, 1}, {6, 4, 1}}}, {{0, 4, 199}}, Impossible, {}},
    {"no dust for dust", {{{0, 4, 1001}}}, {{0, 4, 1000}}, Impossible, {}},
    {"no neighbour's tiers", {{{5, 7, 1}}}, {{6, 0, 99}}, Impossible, {}},
    {"prerequisite kept", {{{501, 10, 3}, {5, 0, 10}}}, {{501, 10, 3}, {5, 1, 1}}, WithSubstitutes,
     {{501, 10, 3}, {5, 1, 1}}},
    {"prerequisite too low", {{{501, 10, 3}}}, {{501, 10, 2}}, Impossible, {}},
  };
  // clang-format on
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    hold(test.stock);
    ps.P_exchange = test.bonus;
    const RecipePlan plan = planRecipe(test.recipe);
    EXPECT_EQ(plan.isExecutable, test.outcome);
    EXPECT_EQ(textOf(plan.material_H), textOf(test.plan));
  }
}

TEST_F(RecipePlanner, RefusesAPlanOfMoreThanTenRows) {
  Recipe recipe{};
  for (int row = 0; row < 6; ++row) {
    recipe[row] = {10 + row, 2, 3};
    Stock::setMaterialCount(10 + row, 3, 1);
    // Each recipe row needs two plan rows, one for the substitute and one for its change. Five
    // rows fill the limit of ten, and the sixth would need twelve.
    EXPECT_EQ(planRecipe(recipe).isExecutable, row < 5 ? WithSubstitutes : Impossible);
  }
}

TEST_F(RecipePlanner, AnUncoveredOrUnplannedItemChangesNothing) {
  hold({{29, 0, 4}});
  const auto before = ps.S_materialitem;
  // The first pair is a real recipe that lacks material 28; the other three name a type or level
  // without a plan. All must be refused with the stock as it was.
  for (const auto& [type, level] : {std::pair{1, 0}, {0, 0}, {18, 0}, {1, 11}}) {
    EquipItem item;
    item.setData(type, level);
    EXPECT_FALSE(item.itemCreate());
  }
  EXPECT_EQ(ps.S_materialitem, before);
  EXPECT_THAT(ps.S_equipitem, testing::Each(0));
  EXPECT_THAT(log, testing::Contains("i=1、material28,0素材不足：必要数2、所持スコア合計0"));
}

/// Spends what a plan takes on the recipe's rows, and expects every row to be paid and nothing to be left.
void expectPaysFor(const EquipItem& item) {
  std::map<std::pair<int, int>, int> purse;
  // Change has a negative count and so adds to the debt. For 3 needed and -7 of change the balance
  // is -10, which one higher item at a yield of 10 settles exactly.
  for (const auto& [id, quality, count] : item.material_H) purse[{id, quality}] += count;
  for (const auto& [id, quality, count] : item.material) purse[{id, quality}] -= count;

  const int up = 20 - ps.P_exchange, down = 10 + ps.P_exchange;
  for (const auto& [id, quality, count] : item.material) {
    // The reference stays valid while the conversions add entries, because std::map does not move
    // its elements.
    int& balance = purse[{id, quality}];
    const auto convert = [&](std::pair<int, int> source, int price, int yield) {
      for (; balance < 0 && purse[source] >= price; balance += yield) purse[source] -= price;
    };
    if (count == 0) continue;
    // The order matters: higher quality first, then lower, then dust. A source that was never in
    // the plan has a balance of 0 and converts nothing.
    convert({id, quality + 1}, 1, down);
    convert({id, quality - 1}, up, 1);
    convert({0, quality}, 100, 1);
  }
  EXPECT_THAT(purse, testing::Each(testing::Pair(testing::_, 0)));
}

TEST_F(RecipePlanner, OverRandomStocksAPlanIsAffordableAndPaysForItsRecipe) {
  // A fixed seed repeats the same rounds on each run, and the loop stops at the first failing
  // round so that its trace is easy to find.
  std::mt19937 random{9};
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  std::map<Feasibility, int> outcomes;
  for (int round = 0; round < 4000 && !HasFailure(); ++round) {
    const int type = 1 + below(17), level = below(11);
    hold({});
    log.clear();
    ps.P_exchange = below(2);
    ps.L_score = below(2) * below(200'000'000);
    Stock::mirrorPoints();
    for (int quality = 4; quality < 8; ++quality) Stock::setMaterialCount(0, quality, below(3000));
    // The limits 1, 3, 30 and 300 make stocks from none at all, since below(1) is 0, to plenty, so
    // that all outcomes occur.
    for (const auto& row : items::necessary[type][level])
      if (items::isEquipment(row.id))
        Stock::setEquipmentEntry(row.id - items::equipmentBase, below(12));
      else if (row.count > 0)
        for (int quality = 0; quality < 8; ++quality)
          Stock::setMaterialCount(row.id, quality, below(std::array{1, 3, 30, 300}[below(4)]));
    // An entry equal to level means the piece is owned one level lower, or not at all for level 0.
    // Creating it is then the next upgrade, and setting this last keeps a recipe row from
    // overwriting it.
    Stock::setEquipmentEntry(type, level);

    EquipItem item;
    item.setData(type, level);
    ++outcomes[item.isExecutable];
    if (!item.canBeApplied()) continue;
    SCOPED_TRACE(textOf(item.material) + "paid by " + textOf(item.material_H));
    expectPaysFor(item);

    Rows left;
    for (const auto& [id, quality, count] : item.material_H) {
      const int held = Util::getMaterialStockNumber(id, quality);
      EXPECT_LE(count, held);
      // Computed before itemCreate() changes the stock. Equipment is a prerequisite and stays,
      // while materials go down by count, or up where the count is negative change. Dust below
      // quality 4 is left out, as this test stocks it only through the score.
      if (id != 0 || quality >= 4)
        left.push_back({id, quality, items::isEquipment(id) ? held : held - count});
    }
    EXPECT_TRUE(item.itemCreate());
    EXPECT_EQ(Stock::equipmentLevel(type), level);
    for (const auto& [id, quality, count] : left) EXPECT_EQ(Util::getMaterialStockNumber(id, quality), count);
  }
  // Guards the test itself: if the random stocks hardly ever led to one of the outcomes, the
  // checks above would prove little.
  for (const Feasibility outcome : {Exact, WithSubstitutes, Impossible}) EXPECT_GT(outcomes[outcome], 200);
}

}  // namespace
}  // namespace pelka
