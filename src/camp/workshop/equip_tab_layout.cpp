/*
 * Builds the widgets of an equipment tab once, in the constructor: the menu with its list and
 * detail card, then the dialogs for preview, confirmation and result. Pointers to the parts that
 * change are kept in selection_, preview_, confirmation_ and result_, which the tab's other
 * methods fill later. Rows are the exception, as addRow makes them anew at each rebuild of the
 * list. The kind of work decides the wording and a few of the shapes.
 */
#include "camp/pictures.h"
#include "camp/workshop/equip_tab.h"
#include "core/sound.h"

namespace pelka {
namespace {

constexpr Vec2 rowSize{488, 104};
constexpr Color outOfReach{0.6f, 0.6f, 0.6f};

}  // namespace

// work_ has to be set before the builders run, because they ask improves() and verb() for their
// texts and layout.
EquipTab::EquipTab(const ShopFloor& floor, Work work, std::function<void()> stockChanged)
    : menu(floor.addMenu()), work_(work), stockChanged_(std::move(stockChanged)) {
  buildMenu();
  buildPreview(floor);
  buildConfirmation(floor);
  buildResult(floor);
}

void EquipTab::buildMenu() {
  Image& shelf = ui::panel(menu, ShopFloor::listPlace);
  list_ = &ui::scrollList(shelf, {4, 2, rowSize.x + 16, 552}, {0, 2});
  emptyNote_ = &ui::label(shelf, Place::filling(32, 32), fmt::format("{}できる装備はありません", verb()),
                          {.color = ui::faded});

  Image& card = ui::panel(menu, ShopFloor::detailPlace);
  // The board has six rows, and ItemRows::show throws for an index beyond them, so recipe slots in
  // use must stay within six.
  selection_ = {
      .tile = &card.add<ItemTile>(Place{-158, 238, 80, 80}),
      .name = &ui::label(card, {46, 238, 304, 72}, "", {.size = 28, .align = Align::Left}),
      .requirements =
          &card.add<ItemRows>(Place{0, 34, 396, 316}, 1, 6, improves() ? pictures::equipment(0) : ""),
      .sentence = &ui::label(card, {0, -158, 360, 60}, "", {.size = 22, .wrap = true, .lineHeight = 1.2f}),
      .confirmButton = &ui::button(card, {0, -234, 396, 84}, fmt::format("{}の確認", verb()),
                                   [this] { showImproveConfirm(); },
                                   {.face = ui::Face::Primary, .icon = "ui/icon_hammer"})};
}

Button& EquipTab::addRow(const EquipItem& item, int index) {
  auto& row = list_->content.add<Button>(Place{0, 0, rowSize.x, rowSize.y}, "ui/card");
  row.name = fmt::format("equipment{}", item.id);
  // The tint does not disable the row: an entry out of reach can still be selected to see what it
  // lacks.
  if (!item.canBeApplied()) row.color = outOfReach;
  // The index is captured by value and stays right because entries_ is only ever replaced as a
  // whole, together with its rows.
  row.clicked = [this, index] {
    improveItemSelect(index);
    Util::playSe(Sfx::Confirm);
  };
  showTile(row.add<ItemTile>(Place{54, 1, 84, 84, Anchor::Left}), item);
  ui::label(row, {10, 1, 296, 84}, fmt::format("{}\n<size=20>{}</size>", titleOf(item), statusWord(item)),
            {.size = 26, .align = Align::Left});
  // Opens the preview of this row without moving the selection.
  ui::button(row, {-48, 0, 72, 76, Anchor::Right}, "", [this, index] { showImproveResult(index); },
             {.icon = "ui/icon_info", .sound = Sfx::Confirm})
      .name = fmt::format("showresult{}", item.id);
  return row;
}

void EquipTab::buildPreview(const ShopFloor& floor) {
  ui::Dialog& dialog =
      floor.addSubPanel({improves() ? 980.f : 560.f, 440}, improves() ? "改良後の性能" : "装備の性能");
  preview_ = {.dialog = &dialog, .after = &dialog.card.add<ItemPanel>(Vec2{improves() ? 244.f : 0.f, -16})};
  // A creation has nothing to compare with, so its single panel sits in the centre and
  // preview_.before stays null, which showImproveResult tests.
  if (!improves()) return;
  preview_.before = &dialog.card.add<ItemPanel>(Vec2{-244, -16});
  ui::image(dialog.card, {0, -16, 64, 64}, "ui/icon_right");
}

void EquipTab::buildConfirmation(const ShopFloor& floor) {
  ui::Dialog& dialog = floor.addSubPanel({1200, 580}, fmt::format("{}の確認", verb()));
  Image& card = dialog.card;
  confirmation_ = {.dialog = &dialog,
                   .item = &card.add<ItemPanel>(Vec2{-368, 60}),
                   .changes = &card.add<ItemRows>(Place{206, 60, 720, 316}, 2, 5, ""),
                   .alert = &ui::label(card, {0, -134, 1000, 44}, "", {.size = 28})};
  // The button does not close the dialog itself: selectAgain refreshes or closes it after the
  // submission, and showSuccess plays the fanfare.
  ui::button(card, {0, -214, 400, 88}, fmt::format("{}する", verb()), [this] { improveSubmit(); },
             {.face = ui::Face::Primary, .icon = "ui/icon_hammer", .sound = {}});
}

void EquipTab::buildResult(const ShopFloor& floor) {
  ui::Dialog& dialog = floor.addSubPanel({720, 560}, "できあがり！");
  Image& card = dialog.card;
  ui::image(card, {0, 92, 300, 300}, "workshop/rays");
  ui::image(card, {-240, 76, 220, 220}, "bosses/mudeki/figure");
  ui::image(card, {240, 80, 200, 240}, "heroine/cheer");
  result_ = {.dialog = &dialog,
             .tile = &card.add<ItemTile>(Place{0, 92, 168, 168}),
             .text = &ui::label(card, {0, -102, 640, 100}, "", {.size = 36})};
  // The lambda refers to the dialog itself and not to the local name, so it works for as long as
  // the dialog exists.
  ui::button(card, {0, -204, 260, 84}, "OK", [&dialog] { setOpen(dialog, false); },
             {.face = ui::Face::Primary});
}

}  // namespace pelka
