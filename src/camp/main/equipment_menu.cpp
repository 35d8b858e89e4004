/*
 * Manages the tank's two equipment slots and the panel for choosing what goes into them. Opening a
 * slot or picking an item runs eq_s_changeEquip, which redraws the whole selection. Nothing is
 * worn until equip writes ps.S_nowequip, refreshes the slots and recalculates the status. Type 0
 * stands for an empty slot or no pick.
 */
#include "camp/main/equipment_menu.h"

#include "camp/item_panel.h"
#include "camp/main/camp_mgr.h"
#include "camp/material_list.h"
#include "core/stock.h"
#include "core/tables/items.h"

namespace pelka::camp {

std::vector<int> spareEquipment() {
  std::vector<int> types;
  // Types start at 1 because 0 means none. A worn type is left out whichever slot holds it, so it
  // is not offered for the other one.
  for (int type = 1; type < items::typeCount; ++type)
    if (Stock::equipmentLevel(type) && std::ranges::count(ps.S_nowequip, type) == 0) types.push_back(type);
  return types;
}

void EquipmentMenu::eq_m_setEquipItem() {
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    slots_[slot].panel->showOwned(ps.S_nowequip[slot]);
    slots_[slot].takeOff->interactable = ps.S_nowequip[slot] != 0;
  }
}

void EquipmentMenu::eq_m_changeEquipButton(int slot) {
  // The scroll is reset only on opening, as eq_s_changeEquip also runs at each pick and would lose
  // the player's place.
  eq_s_l_itemList->setScrollPosition(1);
  eq_s_changeEquip(slot, 0);
}

void EquipmentMenu::eq_s_changeEquip(int slot, int select) {
  eq_s_currentIndex = slot;
  eq_s_selectIndex = select;
  if (Stock::equipmentLevel(select))
    picked_->showOwned(select);
  else
    picked_->showEmpty("＊ アイテムを\n　 選択してください");
  submit_->interactable = select != 0;
  selection_->open();

  const std::vector<int> spare = spareEquipment();
  eq_s_l_itemList->content.destroyChildren();
  // spareEquipment lists only types that have a level, so the 0 is just a fallback.
  for (const int type : spare) addItemCell(type, Stock::equipmentLevel(type).value_or(0));
  emptyNote_->active = spare.empty();
  maintl.followTutorial();
}

void EquipmentMenu::eq_s_b_eqItemSubmit() {
  if (eq_s_selectIndex == 0) return;
  selection_->close();
  equip(eq_s_currentIndex, eq_s_selectIndex);
  maintl.followTutorial();
}

void EquipmentMenu::equip(int slot, int type) {
  ps.S_nowequip[slot] = type;
  eq_m_setEquipItem();
  maintl.recalculateStatus();
}

void EquipmentMenu::eq_s_b_eqItemComparison() {
  before_->showOwned(ps.S_nowequip[eq_s_currentIndex]);
  after_->showOwned(eq_s_selectIndex);
  comparison_->open();
}

void EquipmentMenu::eq_m_showMaterialList() {
  eq_s_l_materialList->rebuild();
  materials_->open();
}

}  // namespace pelka::camp
