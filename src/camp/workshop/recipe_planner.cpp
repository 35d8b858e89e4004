/*
 * Plans how a recipe can be paid from the stock: exactly, with substitutes, or not at all. If some
 * row is not covered as it is, the planner first reserves what the rows can use directly and then
 * fills the gaps in recipe order from the higher quality, the lower quality and dust. Each
 * substitution is entered in plan_, so later rows see only what earlier ones left. The returned
 * plan lists the pieces to take, with negative counts for change given back.
 */
#include "camp/workshop/recipe_planner.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "camp/material.h"
#include "core/exchange_rate.h"
#include "core/stock.h"
#include "core/util.h"
#include "platform/log.h"

namespace pelka {
namespace {

using items::Requirement;

Material pairOf(const Requirement& row) { return {row.id, row.quality}; }
int stock(Material pair) { return Util::getMaterialStockNumber(pair.id, pair.quality); }

/// An amount for each (item, quality) pair, in the order in which the pairs were first named.
class Ledger {
 public:
  [[nodiscard]] bool names(Material pair) const {
    return std::ranges::find(entries_, pair, pairOf) != entries_.end();
  }

  // A pair that was never named counts as 0 and is not added by asking.
  int operator[](Material pair) const {
    const auto entry = std::ranges::find(entries_, pair, pairOf);
    return entry == entries_.end() ? 0 : entry->count;
  }

  /// What is left of the pair's stock.
  [[nodiscard]] int free(Material pair) const { return stock(pair) - (*this)[pair]; }

  void add(Material pair, int amount) {
    if (!names(pair)) entries_.push_back({pair.id, pair.quality, 0});
    std::ranges::find(entries_, pair, pairOf)->count += amount;
  }

  [[nodiscard]] std::vector<Requirement> changes() const {
    std::vector<Requirement> rows = entries_;
    // Drops pairs whose amounts have cancelled out, so they take up no row in the confirmation.
    std::erase_if(rows, [](const Requirement& row) { return row.count == 0; });
    return rows;
  }

 private:
  std::vector<Requirement> entries_;
};

/// A recipe row that the stock does not cover, and what could stand in for it.
struct Shortfall {
  Material pair;
  int count = 0;
  // What reserve() set aside for this pair.
  int reserved = 0;
  // The pieces that the higher quality, the lower quality and dust would yield.
  int countH = 0, countL = 0, countF = 0;
  std::string logPrefix;

  [[nodiscard]] int need() const { return count - reserved; }
  // Names a quality that exists only if hasHigher() holds; the same goes for lower() and
  // hasLower().
  [[nodiscard]] Material higher() const { return {pair.id, pair.quality + 1}; }
  [[nodiscard]] Material lower() const { return {pair.id, pair.quality - 1}; }
  [[nodiscard]] Material dust() const { return {Material::dust, pair.quality}; }
  [[nodiscard]] bool hasHigher() const { return pair.quality < Stock::qualityCount - 1; }
  [[nodiscard]] bool hasLower() const { return pair.quality > 0; }
};

class Planner {
 public:
  Planner(const Recipe& recipe, bool traced) : recipe_(recipe), traced_(traced) {}

  RecipePlan run() {
    if (isCoveredExactly()) {
      result_.isExecutable = Feasibility::Exact;
      std::ranges::copy(recipe_, result_.material_H.begin());
    } else {
      reserve();
      // Copying waits until every gap is filled. On failure material_H keeps its initial state,
      // even if some rows had already found substitutes.
      result_.isExecutable =
          substituteAll() && copyOut() ? Feasibility::WithSubstitutes : Feasibility::Impossible;
    }
    return result_;
  }

 private:
  template <class... Args>
  void trace(fmt::format_string<Args...> format, Args&&... args) const {
    if (traced_) logMessage(fmt::format(format, std::forward<Args>(args)...));
  }

  bool isCoveredExactly() {
    // Keeps two rows that name the same pair from counting the same pieces: with 5 in stock and
    // two rows of 3, the first is met and the second is not.
    Ledger taken;
    for (std::size_t index = 0; index < recipe_.size(); ++index) {
      const Requirement& row = recipe_[index];
      result_.hasMaterial[index] = row.count <= 0 || taken.free(pairOf(row)) >= row.count;
      if (row.count > 0 && result_.hasMaterial[index]) taken.add(pairOf(row), row.count);
    }
    return std::ranges::all_of(result_.hasMaterial, std::identity{});
  }

  /// Sets aside what each row can have as it is, so that no other row uses it as a substitute.
  void reserve() {
    trace("id1の判定を開始");
    for (const auto& [id, quality, count] : recipe_) {
      const Material pair{id, quality};
      const int available = reservation_.free(pair);
      if (count < 1 || available < 1) continue;
      if (available >= count)
        trace("A{},{} : {} _ マテリアルを{}{}", id, quality, available,
              reservation_.names(pair) ? "加算" : "新規", count);
      else
        trace("B{},{} : {}", id, quality, available);
      reservation_.add(pair, std::min(available, count));
    }
    // The plan grows from here, while reservation_ stays as it is for shortfallOf to read.
    plan_ = reservation_;
    trace("ピタリ賞ではなかったので次のステップへ");
    trace("素材が不足しているため代替判定開始");
  }

  bool substituteAll() {
    for (std::size_t index = 0; index < recipe_.size(); ++index)
      if (!result_.hasMaterial[index] && !substitute(shortfallOf(index))) return false;
    return true;
  }

  [[nodiscard]] Shortfall shortfallOf(std::size_t index) const {
    const Requirement& wanted = recipe_[index];
    Shortfall row{.pair = pairOf(wanted),
                  .count = wanted.count,
                  .reserved = reservation_[pairOf(wanted)],
                  .logPrefix = fmt::format("i={}、material{},{}", index, wanted.id, wanted.quality)};
    // Free stock is taken from the plan, so pieces reserved for other rows are not offered. One
    // higher piece yields down() pieces, while up() lower ones make a single piece and a remainder
    // is lost: at a rate of 3, 7 lower pieces yield 2.
    if (row.hasHigher()) row.countH = ExchangeRate::down() * plan_.free(row.higher());
    if (row.hasLower()) row.countL = plan_.free(row.lower()) / ExchangeRate::up();
    // Dust cannot stand in for itself.
    if (wanted.id != Material::dust) row.countF = plan_.free(row.dust()) / ExchangeRate::dustAsSubstitute;
    return row;
  }

  bool substitute(const Shortfall& row) {
    if (items::isEquipment(row.pair.id)) {
      trace("{}マテリアル系以外の素材なため判定終了", row.logPrefix);
      return false;
    }
    // With 1 reserved and yields of 2, 1 and 0, a row of 5 fails, as only 4 can be reached.
    if (const int most = row.reserved + row.countH + row.countL + row.countF; most < row.count) {
      trace("{}素材不足：必要数{}、所持スコア合計{}", row.logPrefix, row.count, most);
      return false;
    }
    // One quality alone is preferred, the higher before the lower. Dust is drawn on only in the
    // last case.
    if (row.countH >= 1 && row.countH >= row.need())
      useHigher(row);
    else if (row.countL >= 1 && row.countL >= row.need())
      useLower(row);
    else
      useSeveral(row);
    trace("id7の[{},{}]のスコア original:{} countH:{} countL:{} countF:{} 必要スコア:{}", row.pair.id,
          row.pair.quality, row.reserved, row.countH, row.countL, row.countF, row.count);
    return true;
  }

  /// Breaks up whole pieces of the higher quality, and gives the change back.
  void useHigher(const Shortfall& row) {
    trace("{}上位品だけで対処可能パターン", row.logPrefix);
    const int rate = ExchangeRate::down();
    // Rounds up to whole pieces: a need of 5 at a rate of 2 breaks up 3 pieces and leaves a
    // surplus of 1.
    const int pieces = (row.need() + rate - 1) / rate;
    const int surplus = pieces * rate - row.need();
    plan_.add(row.higher(), pieces);
    // Logged whether or not the plan is traced.
    for (const int number : {row.need(), surplus, plan_[row.higher()]}) logMessage(std::to_string(number));
    if (surplus == 0) return;
    // The surplus is set against the pair's own amount: 2 reserved and 1 over means taking just 1,
    // while 0 reserved gives -1, a piece handed back.
    plan_.add(row.pair, -surplus);
    logMessage(std::to_string(plan_[row.pair]));
  }

  void useLower(const Shortfall& row) {
    trace("{}下位品だけで対処可能パターン", row.logPrefix);
    trace("{}Dictionary変数内数値：{}", row.logPrefix, plan_[row.lower()]);
    trace("materialList{}:countL{}:material[i,2]{}", row.reserved, row.countL, row.count);
    plan_.add(row.lower(), ExchangeRate::up() * row.need());
    trace("{}Dictionary変数内数値：{}", row.logPrefix, plan_[row.lower()]);
  }

  /// Every free piece of the higher quality, then the lower quality, and dust for what is still missing.
  void useSeveral(const Shortfall& row) {
    // With a need of 6 and yields of 2 from higher and 3 from lower, all 3 are used and dust
    // supplies the last 1. The total checked in substitute() guarantees that the dust suffices.
    const int fromLower = std::min(row.countL, row.need() - row.countH);
    const int fromDust = row.need() - row.countH - fromLower;
    trace("{}上位と下位品{}を組み合わせれば対処可能パターン", row.logPrefix, fromDust > 0 ? "と粉" : "");
    // Divides without remainder, because countH was made by multiplying whole pieces by this rate.
    if (row.hasHigher()) plan_.add(row.higher(), row.countH / ExchangeRate::down());
    if (row.hasLower()) plan_.add(row.lower(), ExchangeRate::up() * fromLower);
    if (fromDust > 0) plan_.add(row.dust(), ExchangeRate::dustAsSubstitute * fromDust);
  }

  /// False when the plan has more rows than the confirmation can list.
  bool copyOut() {
    const std::vector<Requirement> rows = plan_.changes();
    // A plan too long for the result makes the recipe impossible, even though the stock would
    // cover it.
    if (rows.size() > result_.material_H.size()) return false;
    std::ranges::copy(rows, result_.material_H.begin());
    return true;
  }

  // Held by reference, so the recipe must outlive the planner, which planRecipe keeps only for a
  // single run.
  const Recipe& recipe_;
  bool traced_;
  Ledger reservation_, plan_;
  RecipePlan result_;
};

}  // namespace

RecipePlan planRecipe(const Recipe& recipe, bool traced) { return Planner{recipe, traced}.run(); }

}  // namespace pelka
