/*
 * Builds the equipment menu and its sub-panels for selection, comparison and materials. The item
 * panels and lists are created without content, and the methods that open a sub-panel fill it
 * then. Item cells are not part of this one-time layout: addItemCell runs for every spare item
 * each time the selection is opened or a pick is made.
 */
#include <fmt/format.h>

#include "camp/item_panel.h"
#include "camp/main/equipment_menu.h"
#include "camp/material_list.h"
#include "core/tables/items.h"

namespace pelka::camp {
namespace {

constexpr Vec2 cellSize{520, 92};

/// An item panel under a caption.
ItemPanel& addTitledPanel(Widget& parent, Vec2 centre, std::string title, const TextStyle& style) {
  const Vec2 size = ItemPanel::panelSize;
  // The caption's centre lies 26 above the panel's upper edge; with a height of 40, that leaves a
  // gap of 6.
  ui::label(parent, {centre.x, centre.y + size.y / 2 + 26, size.x, 40}, std::move(title), style);
  return parent.add<ItemPanel>(centre);
}

}  // namespace

EquipmentMenu::EquipmentMenu(CampMgr& camp, Widget& subPanels) : Menu(camp, "装備") {
  buildSlot(0);
  buildSlot(1);
  tank_ = &ui::image(*this, {0, -292, 230, 187}, "");
  ui::button(*this, {380, -296, 300, 88}, "素材一覧", [this] { eq_m_showMaterialList(); },
             {.icon = "ui/icon_bag"});
  buildSelection(subPanels);
  buildComparison(subPanels);
  buildMaterials(subPanels);
}

// Slot 0 is the left board and any other the right. The buttons capture the number by value, so
// they still have it after this method returns.
void EquipmentMenu::buildSlot(int slot) {
  const bool left = slot == 0;
  Image& board = ui::panel(*this, {left ? -290.f : 290.f, 28, 480, 500}, "ui/panel_dark");
  ItemPanel& panel = addTitledPanel(board, {0, 26}, left ? "左の装備" : "右の装備", ui::outlined(28));
  ui::button(board, {-84, -186, 232, 80}, "変更", [this, slot] { eq_m_changeEquipButton(slot); },
             {.face = ui::Face::Primary, .icon = "ui/icon_swap"})
      .name = fmt::format("change{}", slot);
  // Taking off skips the selection and equips type 0 at once. The button is kept so that
  // eq_m_setEquipItem can turn it off for an empty slot.
  Button& takeOff = ui::button(board, {122, -186, 156, 80}, "はずす",
                               [this, slot] { eq_s_b_eqItemDrop(slot); }, {.sound = Sfx::Cancel});
  takeOff.name = fmt::format("takeOff{}", slot);
  slots_[slot] = {&panel, &takeOff};
}

void EquipmentMenu::buildSelection(Widget& subPanels) {
  selection_ = &subPanels.add<SubPanel>(SubPanel::fullSize, "装備の選択");
  Image& card = selection_->card;
  Image& well = ui::image(card, {-210, -12, cellSize.x + 36, 480}, "ui/well");
  eq_s_l_itemList = &ui::scrollList(well, Place::filling(8, 8), {4, 4});
  emptyNote_ = &ui::label(well, Place::filling(), "装備できるアイテムがありません", {.color = ui::faded});
  picked_ = &card.add<ItemPanel>(Vec2{286, 56});
  ui::button(card, {162, -190, 152, 96}, "比較", [this] { eq_s_b_eqItemComparison(); });
  // Kept so that eq_s_changeEquip can turn it off while nothing is picked.
  submit_ = &ui::button(card, {368, -190, 236, 96}, "装備する", [this] { eq_s_b_eqItemSubmit(); },
                        {.face = ui::Face::Primary, .sound = Sfx::Confirm});
}

void EquipmentMenu::addItemCell(int type, int level) {
  // The picked type gets the lit face, so eq_s_selectIndex must be set before the cells are added.
  // A new pick moves the highlight by rebuilding the cells.
  Button& cell =
      ui::button(eq_s_l_itemList->content, {0, 0, cellSize.x, cellSize.y}, "",
                 [this, type] { eq_s_b_eqItemSelect(type); },
                 {.face = type == eq_s_selectIndex ? ui::Face::On : ui::Face::Plain, .sound = Sfx::Confirm});
  cell.name = fmt::format("item{}", type);
  cell.add<ItemTile>(Place{54, 2, 76, 76, Anchor::Left}).showEquipment(type, level);
  ui::label(cell, {44, 2, cellSize.x - 124, 48}, std::string{items::eqItemName[type]},
            {.size = 28, .align = Align::Left});
}

void EquipmentMenu::buildComparison(Widget& subPanels) {
  comparison_ = &subPanels.add<SubPanel>(SubPanel::fullSize, "装備の比較");
  Image& card = comparison_->card;
  // Both panels start empty; eq_s_b_eqItemComparison fills the left one with what the slot holds
  // and the right one with the pick.
  before_ = &addTitledPanel(card, {-260, -30}, "変更前", {.size = 28, .color = ui::faded});
  after_ = &addTitledPanel(card, {260, -30}, "変更後", {.size = 28, .color = ui::green});
  ui::image(card, {0, -30, 88, 88}, "ui/icon_right");
}

void EquipmentMenu::buildMaterials(Widget& subPanels) {
  materials_ = &subPanels.add<SubPanel>(SubPanel::fullSize, "素材一覧");
  auto& detail = materials_->card.add<MaterialDetail>(Place{264, -12, 440, 460}, MaterialDetail::Style{});
  // The list's callback refers to the detail panel, which is therefore made first; both are
  // children of the same card.
  eq_s_l_materialList =
      &materials_->card.add<MaterialList>(Place{-232, -16, 5 * MaterialList::pitch + 16, 490},
                                          [&detail](Material material) { detail.show(material); });
  // Set here, ahead of the rebuild that eq_m_showMaterialList does at each opening.
  eq_s_l_materialList->namedOnly = true;
}

}  // namespace pelka::camp
