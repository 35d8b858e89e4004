#pragma once

#include <array>

#include "camp/main/menu.h"

namespace pelka {
class ItemPanel;
class MaterialList;
}  // namespace pelka

namespace pelka::camp {

/// The types of equipment that are owned and in neither slot.
std::vector<int> spareEquipment();

/// The tank's two slots, the choice of what goes into them, and the list of materials.
class EquipmentMenu : public Menu {
 public:
  EquipmentMenu(CampMgr& camp, Widget& subPanels);

  /// Shows what the slots hold.
  void eq_m_setEquipItem();
  void showTank() { tank_->SetSprite(tankPicture()); }

 private:
  struct Slot {
    ItemPanel* panel;
    Button* takeOff;
  };

  void buildSlot(int slot);
  void buildSelection(Widget& subPanels);
  void buildComparison(Widget& subPanels);
  void buildMaterials(Widget& subPanels);
  void addItemCell(int type, int level);

  void eq_m_changeEquipButton(int slot);
  /// Opens the selection for a slot with a type picked, 0 for none.
  void eq_s_changeEquip(int slot, int select);
  void eq_s_b_eqItemSelect(int type) { eq_s_changeEquip(eq_s_currentIndex, type); }
  void eq_s_b_eqItemSubmit();
  /// Takes off what the slot holds.
  void eq_s_b_eqItemDrop(int slot) { equip(slot, 0); }
  void eq_s_b_eqItemComparison();
  void eq_m_showMaterialList();
  void equip(int slot, int type);

  int eq_s_currentIndex = 0;  ///< The slot being changed.
  int eq_s_selectIndex = 0;   ///< The type picked for it, 0 for none.

  Image* tank_ = nullptr;
  std::array<Slot, 2> slots_{};
  SubPanel* selection_ = nullptr;
  ScrollList* eq_s_l_itemList = nullptr;
  Text* emptyNote_ = nullptr;
  ItemPanel* picked_ = nullptr;
  Button* submit_ = nullptr;
  SubPanel* comparison_ = nullptr;
  ItemPanel* before_ = nullptr;
  ItemPanel* after_ = nullptr;
  SubPanel* materials_ = nullptr;
  MaterialList* eq_s_l_materialList = nullptr;
};

}  // namespace pelka::camp
