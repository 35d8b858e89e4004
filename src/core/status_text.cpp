/*
 * Turns bonuses, equipment and materials into display text and colours. getStatusReadValue writes
 * an amount in one of two forms: the sheet form converts some totals itself, and the list form,
 * which is also its fallback, comes from listAmount. Both getFactor overloads go through
 * factorLines, which pairs each title with a list-form amount, one bonus to a line. A companion or
 * equipment type without a row yields an empty factor text.
 */
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <span>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/tables/items.h"
#include "core/tables/tank.h"
#include "core/util.h"

namespace pelka::Util {
namespace {

using namespace Status;

constexpr const char* noBreakSpace = "\u00a0";

/// At most two decimals, and no trailing zeros.
std::string twoDecimals(float value) {
  std::string text = fmt::format("{:.2f}", value);
  // The decimal point stops the search, so zeros of the whole part survive: 100.00 becomes "100."
  // here and "100" after the next line.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  // A tiny negative such as -0.001 is formatted as -0.00 and trimmed to -0, so its sign is dropped
  // here.
  return text == "-0" ? "0" : text;
}

/// A percentage to one decimal, a tie going to the even digit.
std::string percentOfThousandths(float thousandths) {
  // Rounding comes before the division: 12.5 gives 12 and so 1.2%, while 13.5 gives 14 and so
  // 1.4%.
  return twoDecimals(std::nearbyint(thousandths) / 10) + "%";
}

/// What follows the sign in the list form.
std::string listAmount(int id, float value) {
  std::string amount = numberText(std::abs(value));
  switch (id) {
    case Hp:
    case Attack:
    case Defence:
    case Cancel:
    case ShotCount:
    case Exchange: return amount;
    case Recovery:
    case Spirit:
    case Freeze:
    case Reflection:
    // The list form takes these in tenths of a percent: 15 reads as 1.5%.
    case Drain: return numberText(std::abs(value * 0.1f)) + "%";
    case TankRank: return amount + "段階";
    case HitArea:
    case DropCount:
    case DropQuality: return amount + "pt";
    case ShotType:
      if (value == 1) return "集中";
      return value == 2 ? "拡散" : "";
    case Functions: return "機能";
    case Interval:
    case SpiritBoost:
    case SuperAttack:
    case SuperDefence:
    case MoveSpeed:
    case Revival:
    case Knockback:
    case SpiritBurst:
    case Experience: return amount + "%";
    default: return "";
  }
}

std::string titleOf(std::span<const tank::SkillText> texts, int row) {
  return std::string{hasRow(texts, row) ? texts[row].title : ""};
}

std::string factorLines(std::span<const StatusBonus> bonuses) {
  std::string lines;
  for (const auto& [status, value] : bonuses) {
    if (status == None) continue;
    std::string title = getIdToTitleText(status, value);
    // A line break inside a title would split one bonus over several lines.
    std::erase(title, '\n');
    lines += title + getStatusReadValue(status, static_cast<float>(value), false) + "\n";
  }
  return lines;
}

/// An unknown type has none; a level past the table counts as the last.
std::span<const StatusBonus> extraBonuses(int equipment, int level) {
  if (!hasRow(items::param, equipment)) return {};
  return std::span{nearestRow(items::param[equipment], level)}.subspan(items::FirstExtraSlot);
}

}  // namespace

// Up to seven significant digits and no trailing zeros: 1.5 stays 1.5, while ten million turns
// into 1E+07.
std::string numberText(float value) { return fmt::format("{:.7G}", value); }

std::string getStatusReadValue(int id, float value, bool sheetForm) {
  std::string prefix = std::string{noBreakSpace} + (value < 0 ? "-" : "+");
  if (!sheetForm) return prefix + listAmount(id, value);
  switch (id) {
    case Hp:
    case Attack:
    case Defence:
    case Cancel:
    case ShotCount: return noBreakSpace + listAmount(id, value);
    // The sheet passes a fraction: 0.125 becomes 1250, then 12.5%.
    case HitArea: return noBreakSpace + twoDecimals(std::nearbyint(value * 10000) / 100) + "%";
    // The sheet passes a multiplier, so the 1 is taken off first: 1.25 leaves 250 thousandths,
    // shown as 25%.
    case SpiritBoost: return prefix + percentOfThousandths(value * 1000 - 1000);
    case Revival: return prefix + twoDecimals(value) + "%";
    case Freeze:
    case Reflection:
    case Drain: return prefix + percentOfThousandths(value * 1000);
    case Functions: return prefix;
    case SpiritBurst: return fmt::format("{}{}%", prefix, ps.P_spiritburstbonus);
    default: return prefix + listAmount(id, value);
  }
}

std::string getIdToTitleText(int id, int value) {
  // The highest set bit picks the row: 64 gives 7, and 5 gives 3, its lower bit being ignored.
  // Zero and negatives give row 0.
  const int bitLength = value > 0 ? static_cast<int>(std::bit_width(static_cast<unsigned>(value))) : 0;
  if (id == Special) return titleOf(tank::skilltitle_sptext, bitLength);
  if (id == Functions) return titleOf(tank::skilltitle_subtext, bitLength);
  return titleOf(tank::skilltext, id);
}

std::string getCustomTitleText(int node) {
  if (!hasRow(tank::skill, node)) return "";
  return getIdToTitleText(tank::skill[node].status, tank::skill[node].levels[1].value);
}

std::string getFactor(const charStatus& companion) {
  return hasRow(companions::factor, companion.id) ? factorLines(companions::factor[companion.id]) : "";
}

std::string getFactor(int equipment, int level) { return factorLines(extraBonuses(equipment, level)); }

Color getRareColor(int tier) {
  switch (tier) {
    case 0: return {0.5f, 0.5f, 0.5f};
    case 2: return {0, 1, 0};
    case 3: return {0, 0.6f, 1};
    case 4: return {1, 0.8f, 0};
    case 5: return {1, 0, 0};
    case 6: return {1, 0, 1};
    default: return {0.9f, 0.9f, 0.9f};
  }
}

Color getRareColor(int equipment, int level) {
  const auto extras = extraBonuses(equipment, level);
  // Scans from the last slot, so the tier is the position of the last filled one even across gaps:
  // slots 1 and 3 filled give tier 3. A lone first slot falls through to tier 0.
  for (int tier = static_cast<int>(extras.size()); tier >= 2; --tier)
    if (extras[tier - 1].status != None) return getRareColor(tier);
  return getRareColor(0);
}

std::string getMaterialItem(int id, int max) {
  if (id == 0) return "\n主に妖精が落とす。";

  constexpr std::array columnColors{"#009900ff", "#000099ff", "#990000ff"};
  std::vector<std::string> names;
  // The limit counts names over the three columns together, so earlier columns are served first.
  for (std::size_t column = 0; column < columnColors.size(); ++column)
    for (int character = 0; character < companions::count && std::ssize(names) < max; ++character)
      if (enemy::itemdrop[character][column] == id)
        names.push_back(fmt::format("<color={}>{}</color>", columnColors[column],
                                    companions::charName[character][companions::ShortName]));
  if (names.empty()) return "\n誰が落とすかは不明。";
  return fmt::format("\n{}などが落とす。", fmt::join(names, "、"));
}

}  // namespace pelka::Util
