/*
 * Loads the figures of one piece of equipment at a level, plans its recipe and books the making of
 * it. setData has to succeed before itemCreate can do anything. The bookings go to ItemDrop, and
 * the item itself stays unchanged.
 */
#include "camp/workshop/equip_item.h"

#include <cstdlib>
#include <tuple>

#include "battle/item_drop.h"
#include "core/bounds.h"
#include "core/util.h"
#include "platform/log.h"

namespace pelka {
namespace {

/// The one type whose planning is written to the developer's log.
constexpr int tracedType = 1;

std::tuple<int, int, int> statsOf(int type, int level) {
  const auto& bonuses = items::param[type][level];
  return {bonuses[items::HpSlot].value, bonuses[items::AttackSlot].value, bonuses[items::DefenceSlot].value};
}

}  // namespace

void EquipItem::setData(int type, int level) {
  // The type is tested before its row is read for the level. On a bad pair nothing is written, so
  // earlier data stays.
  if (type == 0 || !hasRow(items::param, type) || !hasRow(items::param[type], level)) return;
  id = type;
  enhancelv = level;
  name = items::eqItemName[type];
  std::tie(hp, atk, def) = statsOf(type, level);
  if (level < items::maxLevel) std::tie(ahp, aatk, adef) = statsOf(type, level + 1);
  material = items::necessary[type][level];
  // Assigns only the RecipePlan part and leaves the fields set above alone.
  RecipePlan::operator=(planRecipe(material, type == tracedType));
}

bool EquipItem::itemCreate() const {
  // Tested before the first booking, so a refusal changes no stock.
  if (!canBeApplied()) {
    logMessage("アイテム不足により作成不可か、あるいはsetData関数が実行されていません");
    return false;
  }
  for (const items::Requirement& row : material_H)
    if (!items::isEquipment(row.id))
      ItemDrop::setItem(Util::createItem(row.id, row.quality, std::abs(row.count), row.count > 0 ? 1 : 0));
  logMessage("itemCreateの実行");
  ItemDrop::setItem(Util::createItem(items::equipmentBase + id, 0, 1, 0));
  return true;
}

}  // namespace pelka
