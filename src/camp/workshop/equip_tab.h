#pragma once

#include "camp/item_panel.h"
#include "camp/workshop/equip_item.h"
#include "camp/workshop/item_rows.h"
#include "camp/workshop/shop_floor.h"

namespace pelka {

/// A list of recipes with their previews, confirmation and result. The workshop has one for the held
/// equipment that can be improved, and one for the types that are not held yet.
class EquipTab : public Object {
 public:
  enum class Work { Improvement, Creation };

  /// `stockChanged` runs after each application, before the save.
  EquipTab(const ShopFloor& floor, Work work, std::function<void()> stockChanged);

  Widget& menu;

  /// Plans every entry anew.
  void setEquipList();
  void improveItemSelect(int index);
  /// Opens the preview of an entry.
  void showImproveResult(int index);
  void showImproveConfirm();
  void improveSubmit();
  /// The selected entry's plan in bare numbers, for the developer; empty when none is selected.
  [[nodiscard]] std::string checkValue() const;

 private:
  struct Selection {
    ItemTile* tile = nullptr;
    Text* name = nullptr;
    ItemRows* requirements = nullptr;
    Text* sentence = nullptr;
    Button* confirmButton = nullptr;
  };

  struct Preview {
    ui::Dialog* dialog = nullptr;
    ItemPanel* before = nullptr;  ///< A creation has none.
    ItemPanel* after = nullptr;
  };

  struct Confirmation {
    ui::Dialog* dialog = nullptr;
    ItemPanel* item = nullptr;
    ItemRows* changes = nullptr;
    Text* alert = nullptr;
  };

  struct Result {
    ui::Dialog* dialog = nullptr;
    ItemTile* tile = nullptr;
    Text* text = nullptr;
  };

  struct Entry {
    EquipItem item;
    Button* row = nullptr;
  };

  void buildMenu();
  void buildPreview(const ShopFloor& floor);
  void buildConfirmation(const ShopFloor& floor);
  void buildResult(const ShopFloor& floor);
  Button& addRow(const EquipItem& item, int index);

  [[nodiscard]] bool improves() const { return work_ == Work::Improvement; }
  [[nodiscard]] std::string_view verb() const { return improves() ? "改良" : "作成"; }
  /// The level of the recipe that this tab offers for a type, if it offers one.
  [[nodiscard]] std::optional<int> recipeLevel(int type) const;
  [[nodiscard]] const EquipItem* selected() const;
  [[nodiscard]] std::string statusWord(const EquipItem& item) const;
  [[nodiscard]] std::string statusSentence(const EquipItem& item) const;
  /// The piece as it is held; on the creation tab, as it would be made.
  [[nodiscard]] std::string titleOf(const EquipItem& item) const;
  void showTile(ItemTile& tile, const EquipItem& item) const;
  void showItem(ItemPanel& panel, int type, int level) const;
  void showRequirements(const EquipItem* item) const;
  void showChanges(const EquipItem& item) const;
  void selectAgain(int type);
  void showSuccess(const EquipItem& item) const;

  Work work_;
  std::function<void()> stockChanged_;
  std::vector<Entry> entries_;
  int currentIndex = 0;  ///< The selected entry; it may name none.

  ScrollList* list_ = nullptr;
  Text* emptyNote_ = nullptr;
  Selection selection_;
  Preview preview_;
  Confirmation confirmation_;
  Result result_;
};

}  // namespace pelka
