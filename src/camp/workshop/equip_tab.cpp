/*
 * Runs one workshop tab, which either improves held equipment or creates new pieces. The list is
 * built by planning a recipe for each offered type, and entries_ keeps each plan beside its row,
 * in row order, so that currentIndex serves both. Selecting an entry fills the detail card, and
 * the confirmation and the submission then read that selection. A submission pays, rebuilds the
 * list against the changed stock, finds the same type again, and then notifies and saves.
 */
#include "camp/workshop/equip_tab.h"

#include <fmt/format.h>

#include "core/bounds.h"
#include "core/sound.h"
#include "core/stock.h"
#include "core/util.h"
#include "platform/log.h"

namespace pelka {
namespace {

constexpr Color lacking{1, 0, 0}, covered{1, 1, 0}, givenBack{0, 1, 1}, black{0, 0, 0};

int heldFor(const items::Requirement& row) { return Util::getMaterialStockNumber(row.id, row.quality); }

// Serves recipe rows and planned changes alike: with 3 held, a count of 5 is lacking, 3 is
// covered, and -2 marks pieces that come back as change.
Color colorOf(const items::Requirement& row) {
  if (heldFor(row) < row.count) return lacking;
  return row.count < 0 ? givenBack : covered;
}

}  // namespace

std::optional<int> EquipTab::recipeLevel(int type) const {
  // A stored entry is the held level + 1, which is the level of the next recipe.
  const int entry = Stock::equipmentEntry(type);
  // Entry 0 goes to the creation tab and entry 1, a piece held at level 0, is offered the recipe
  // for level 1. A piece at maxLevel has the entry maxLevel + 1 and appears on neither tab.
  const bool offered = improves() ? entry >= 1 && entry <= items::maxLevel : entry == 0;
  return offered ? std::optional{entry} : std::nullopt;
}

// Null for an index outside the list, such as -1. The pointer leads into entries_, so it must not
// be used after setEquipList.
const EquipItem* EquipTab::selected() const {
  return hasRow(entries_, currentIndex) ? &entries_[currentIndex].item : nullptr;
}

std::string EquipTab::statusWord(const EquipItem& item) const {
  switch (item.isExecutable) {
    case Feasibility::Exact: return fmt::format("＊{}可能", verb());
    case Feasibility::WithSubstitutes:
      return fmt::format("<color=#666600ff>＊代替素材追加で{}可能</color>", verb());
    default: return fmt::format("<color=#bb0000ff>＊{}不可</color>", verb());
  }
}

std::string EquipTab::statusSentence(const EquipItem& item) const {
  switch (item.isExecutable) {
    case Feasibility::Exact: return fmt::format("{}可能です", verb());
    case Feasibility::WithSubstitutes:
      return fmt::format("素材が不足していますが、代替素材を使えば{}できます", verb());
    default: return "素材が不足しています";
  }
}

std::string EquipTab::titleOf(const EquipItem& item) const {
  // The recipe's level is one above the held one, so a recipe for level 3 is titled +2.
  return improves() ? fmt::format("{}+{}", item.name, item.enhancelv - 1) : std::string{item.name};
}

void EquipTab::showTile(ItemTile& tile, const EquipItem& item) const {
  // A creation makes level 0, and the clamp keeps its tile from asking for level -1.
  tile.showEquipment(item.id, std::max(item.enhancelv - 1, 0));
  if (!improves()) tile.color = Util::getRareColor(item.id, 1);
}

void EquipTab::showItem(ItemPanel& panel, int type, int level) const {
  panel.show(type, level);
  panel.tile.enhance.active = improves();
}

void EquipTab::setEquipList() {
  if (improves()) currentIndex = -1;
  list_->content.destroyChildren();
  // The entries point at the rows just destroyed, so both have to go together.
  entries_.clear();
  for (int type = 1; type < items::typeCount; ++type) {
    const auto level = recipeLevel(type);
    if (!level) continue;
    EquipItem item;
    item.setData(type, *level);
    // The size before the insertion is the new entry's own index, which the row's buttons keep.
    entries_.push_back({item, &addRow(item, static_cast<int>(entries_.size()))});
  }
  emptyNote_->active = entries_.empty();
  improveItemSelect(currentIndex);
}

void EquipTab::improveItemSelect(int index) {
  currentIndex = index;
  const EquipItem* item = selected();
  // Compares addresses within entries_, so a null selection leaves all the rows plain.
  for (const Entry& entry : entries_) entry.row->SetSprite(&entry.item == item ? "ui/card_gold" : "ui/card");
  if (item)
    showTile(*selection_.tile, *item);
  else
    selection_.tile->clear("ui/icon_hammer");
  selection_.name->setText(item ? titleOf(*item) : "装備を選んでください");
  selection_.sentence->setText(item ? statusSentence(*item) : "");
  selection_.confirmButton->interactable = item && item->canBeApplied();
  showRequirements(item);
}

void EquipTab::showRequirements(const EquipItem* item) const {
  selection_.requirements->clear();
  if (!item) return;
  // The recipe slot is also the board row, so a skipped slot leaves its row unused.
  for (std::size_t index = 0; index < item->material.size(); ++index)
    if (const auto& row = item->material[index]; row.count > 0)
      selection_.requirements->show(index, row, fmt::format("{}/{}", heldFor(row), row.count), colorOf(row));
}

void EquipTab::showImproveResult(int index) {
  if (!hasRow(entries_, index)) return;
  const EquipItem& item = entries_[index].item;
  if (preview_.before) showItem(*preview_.before, item.id, item.enhancelv - 1);
  showItem(*preview_.after, item.id, item.enhancelv);
  setOpen(*preview_.dialog, true);
}

void EquipTab::showImproveConfirm() {
  const EquipItem* item = selected();
  if (!item) return;
  // Also closes a dialog that is already open, which happens after a submission when the next
  // level is out of reach.
  setOpen(*confirmation_.dialog, item->canBeApplied());
  if (!item->canBeApplied()) return;

  showItem(*confirmation_.item, item->id, std::max(item->enhancelv - 1, 0));
  const bool isExact = item->isExecutable == Feasibility::Exact;
  confirmation_.alert->setText(isExact ? "必要な素材は全て揃っています"
                                       : "不足している素材があるため代替素材を使用します");
  confirmation_.alert->setColor(isExact ? black : lacking);
  logMessage("改良確認ボタン");
  showChanges(*item);
}

void EquipTab::showChanges(const EquipItem& item) const {
  confirmation_.changes->clear();
  // Unlike the requirements, negative counts are shown here, since they are the change from a
  // broken-up piece.
  for (std::size_t index = 0; index < item.material_H.size(); ++index)
    if (const auto& row = item.material_H[index]; row.count != 0)
      confirmation_.changes->show(index, row, std::to_string(row.count), colorOf(row));
}

void EquipTab::improveSubmit() {
  if (!selected()) return;
  // A copy, since the list is rebuilt.
  const EquipItem item = *selected();
  const bool made = item.itemCreate();
  // Runs even if nothing was made, so the plans match the stock again. On the improvement tab it
  // also drops the selection, which the next call restores.
  setEquipList();
  selectAgain(item.id);
  stockChanged_();
  Util::saveData(SaveOp::Save);
  // The copy still names the level just made, whereas the rebuilt entry is already planned for the
  // next one.
  if (made) showSuccess(item);
}

void EquipTab::selectAgain(int type) {
  const auto entry = std::ranges::find(entries_, type, [](const Entry& listed) { return listed.item.id; });
  // A type leaves the creation tab once it is made, and the improvement tab once it reaches
  // maxLevel. The first entry is selected instead, or none if the list is empty.
  if (entry == entries_.end()) {
    setOpen(*confirmation_.dialog, false);
    improveItemSelect(0);
    list_->setScrollPosition(1);
  } else {
    improveItemSelect(static_cast<int>(entry - entries_.begin()));
    showImproveConfirm();
  }
}

void EquipTab::showSuccess(const EquipItem& item) const {
  result_.tile->showEquipment(item.id, item.enhancelv);
  result_.tile->enhance.active = improves();
  result_.text->setText(
      improves() ? fmt::format("{} +{}\n<size=28>改良に成功しました！</size>", item.name, item.enhancelv)
                 : fmt::format("{}\n<size=28>制作に成功しました！</size>", item.name));
  setOpen(*result_.dialog, true);
  Util::playSe(Sfx::Fanfare);
}

std::string EquipTab::checkValue() const {
  const EquipItem* item = selected();
  if (!item) return "";
  std::string dump = fmt::format("{}\n{}\n", static_cast<int>(item->isExecutable), item->id);
  // Prints every slot of the plan, including those with a count of zero.
  for (const auto& [id, quality, count] : item->material_H)
    dump += fmt::format("{}:{}:{}\n", id, quality, count);
  return dump;
}

}  // namespace pelka
