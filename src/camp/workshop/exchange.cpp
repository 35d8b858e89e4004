/*
 * Works out the dealer's offers for a material and carries them out against the stock, round by
 * round.
 */
#include "camp/workshop/exchange.h"

#include "battle/item_drop.h"
#include "core/exchange_rate.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka {

std::optional<Exchange> Exchange::of(Material material, Kind kind) {
  const auto [id, quality] = material;
  if (kind == Up && quality < Stock::qualityCount - 1)
    return Exchange{material, ExchangeRate::up(), {id, quality + 1}, 1};
  if (kind == Down && quality > 0) return Exchange{material, 1, {id, quality - 1}, ExchangeRate::down()};
  if (kind == ToDust && id != Material::dust)
    return Exchange{material, 1, {Material::dust, quality}, ExchangeRate::toDust()};
  return std::nullopt;
}

void Exchange::apply(int times) const {
  // Coverage is tested before each round because the last one used up stock: ten rounds asked with
  // stock for three make three.
  for (; times > 0 && isCovered(1); --times) {
    ItemDrop::setItem(Util::createItem(give.id, give.quality, giveCount, 1));
    ItemDrop::setItem(Util::createItem(get.id, get.quality, getCount, 0));
    // Dust arrives as points, and its counts must show them at once.
    Stock::mirrorPoints();
  }
}

}  // namespace pelka
