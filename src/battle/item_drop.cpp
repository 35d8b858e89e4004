/*
 * Rolls what a beaten enemy drops and enters items in the player's stock. lottery() only produces
 * item codes; nothing is credited until setItem() decodes them and takes items away, credits
 * points or upgrades, raises equipment or adds material. The rolls read the stage, the loop count
 * and the bonuses from ps, so a caller has to run the lottery before it changes these.
 */
#include "battle/item_drop.h"

#include "core/exchange_rate.h"
#include "core/ps.h"
#include "core/stock.h"
#include "core/tables/enemy.h"
#include "core/tables/enemyL.h"
#include "core/tables/items.h"
#include "core/util.h"
#include "platform/services.h"

namespace pelka::ItemDrop {
namespace {

// By difficulty tier.
constexpr std::array upgradeChance{10, 25, 50, 100, 500, 2000, 4000, 8000};  // Hundredths of a percent.
constexpr std::array qualityBase{5, 100, 320, 800, 2000, 10000, 20000, 50000};

constexpr int points = 0;
constexpr int bestQuality = 7;
constexpr int qualitiesCarryingPoints = 4;
constexpr int materialLimit = 50'000;
constexpr int amountPerItem = 50;
/// No player earns this much; it keeps a damaged save from making one kill roll millions of items.
constexpr int largestBonus = 100'000;

int rollAmount(Rank rank) {
  const int bonus = std::clamp(ps.P_dropBonus, 0, largestBonus);
  const bool isNormal = rank == Rank::Normal;
  const int most = isNormal ? bonus + 50 : 4 * bonus + 150;
  // For elites and bosses this roll starts at 100, which is enough for one item by itself.
  const int first = randomInt(isNormal ? 0 : 100, most + 1);
  const int second = randomInt(0, most + ps.S_loopCount / 2 + 1);
  const int boost = isNormal ? 100 : 250;
  return first + second + (ps.C_isRew ? boost : 0);
}

float qualityBonus(int tier) {
  const auto base = static_cast<float>(qualityBase[tier]) / 20;
  const auto rate = static_cast<float>(Util::areaRate(ps.S_stageNumber));
  const auto loops = static_cast<float>(ps.S_loopCount);
  // At tier 0, with an area rate and a loop count of 0, the base is 0.25 and the sum 50 + 0.25 +
  // 1.5 * 1.25, about 52. C_isRew lifts that to about 73.
  return (50 + base + 1.5f * (1 + rate / 2) * (base + 1) * (1 + loops / 200) + loops) *
         (ps.C_isRew ? 1.4f : 1);
}

int rollKind(Rank rank, int tier) {
  // An elite has to pass a 10 percent roll before the tier's chance is tried: at tier 3 a boss
  // upgrades in 1 percent of rolls, an elite in 0.1.
  const bool mayUpgrade = rank == Rank::Boss || (rank == Rank::Elite && Util::GetPar(10));
  const bool upgrades = mayUpgrade && Util::GetPar(static_cast<float>(upgradeChance[tier]) / 100);
  return upgrades ? randomInt(Upgrade::Attack, Upgrade::Defence + 1) : points;
}

int rollQuality(Rank rank, int tier) {
  const bool isNormal = rank == Rank::Normal;
  float chance = (isNormal ? 10.f : 40.f) + qualityBonus(tier) + static_cast<float>(ps.P_rareBonus);
  int quality = 0;
  // Each success raises the quality and cuts the chance for the next: a normal enemy at 60 goes on
  // with 10 and then 1.7, an elite or boss at 90 with 22.5 and then 5.6.
  for (; quality < bestQuality && Util::GetPar(chance); ++quality) chance /= isNormal ? 6 : 4;
  return quality;
}

// Adds to the entry with the same key, so the result list gets one row for each item and quality.
void listAsGained(int key, int count) {
  auto& gained = ps.C_getItemList;
  const auto known = std::ranges::find(gained, key, &std::pair<int, int>::first);
  if (known == gained.end())
    gained.emplace_back(key, count);
  else
    known->second = saturatingAdd(known->second, count);
}

std::int64_t worthInPoints(int quality, int count) {
  // Widened before the multiplication, so that a large count cannot overflow an int.
  return std::int64_t{enemyL::qualityValue[quality]} * count;
}

void creditDrop(int id, int quality, int count) {
  listAsGained(10 * id + quality, count);
  if (id == points)
    ps.L_score = saturatingAdd(ps.L_score, worthInPoints(quality, count));
  else
    ps.S_tankLv[id] = saturatingAdd(ps.S_tankLv[id], 1);
}

void addMaterial(int id, int quality, int count) {
  int total = Stock::materialCount(id, quality) + count;
  if (total > materialLimit && quality < bestQuality) {
    // Rounded up to whole exchanges, so that the count ends within the limit and no piece is lost.
    const int rate = ExchangeRate::up();
    // With a rate of 10, a total of 50,003 makes one exchange: 49,993 remain and one piece of the
    // next quality is added. That piece may cause an exchange in turn; the best quality ends the
    // chain and may exceed the limit.
    const int exchanges = (total - materialLimit + rate - 1) / rate;
    total -= exchanges * rate;
    addMaterial(id, quality + 1, exchanges);
  }
  Stock::setMaterialCount(id, quality, total);
}

void raiseEquipment(int type) {
  const int entry = Stock::equipmentEntry(type);
  // An entry can reach maxLevel + 1 and then stays there.
  if (entry <= items::maxLevel) Stock::setEquipmentEntry(type, entry + 1);
}

void take(int id, int quality, int count) {
  if (id == points && quality < qualitiesCarryingPoints) {
    // Takes no more than there is, so the score stops at 0.
    ps.L_score -= std::min(ps.L_score, worthInPoints(quality, count));
    Stock::mirrorPoints();
  } else {
    Stock::setMaterialCount(id, quality, Stock::materialCount(id, quality) - count);
  }
}

}  // namespace

std::vector<int> lottery(Rank rank) {
  std::vector<int> codes;
  if (ps.S_gameMode != 0) return codes;
  const int tier = Util::sTl(ps.S_stageNumber);
  // Each item costs 50, and the last 50 or less buy nothing: an amount of 120 gives two items, 50
  // gives none.
  for (int amount = rollAmount(rank); amount > amountPerItem; amount -= amountPerItem) {
    const int kind = rollKind(rank, tier);
    const int quality = rollQuality(rank, tier);
    // Only points carry the rolled quality; an upgrade is coded with 0.
    codes.push_back(Util::createItem(kind, kind == points ? quality : 0, 1, 0));
  }
  return codes;
}

void setItem(int code) {
  const int id = Util::itemDetail(code, ItemField::Id);
  const int quality = Util::itemDetail(code, ItemField::Quality);
  const int count = Util::itemDetail(code, ItemField::Count);
  // The removal flag is tested first because it applies to every kind of id. The next test catches
  // points and upgrades together, as both have ids up to Defence.
  if (Util::itemDetail(code, ItemField::Remove) != 0)
    take(id, quality, count);
  else if (id <= Upgrade::Defence)
    creditDrop(id, quality, count);
  else if (items::isEquipment(id))
    raiseEquipment(id - items::equipmentBase);
  else
    addMaterial(id, quality, count);
}

void setItem(std::span<const int> codes) {
  for (const int code : codes) setItem(code);
}

int getDropId(int stage, int index) { return enemy::itemdrop[Util::getBossId(stage)][index]; }

}  // namespace pelka::ItemDrop
