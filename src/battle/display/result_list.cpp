#include "battle/display/result_list.h"

#include <fmt/core.h>

#include "battle/res.h"
#include "core/sound.h"
#include "core/tables/enemyL.h"
#include "core/tables/items.h"
#include "core/util.h"

namespace pelka {
namespace {

// Five rows abreast lie in the middle of the well, with the scroll bar's lane beside them.
constexpr Place listPlace{8, 0, 692, 290};
constexpr Place detailPlace{0, 92, 720, 110, Anchor::Bottom};
constexpr TextStyle countStyle{.size = 28};
constexpr const char* touchHint = "タッチすると説明が出ます";

/// An item lies on a pale inlay, which leaves its quality's full colour to the rim of the plate.
Image& addItemPicture(Widget& plate, float y) {
  ui::image(plate, Place::filling(8, 8), "ui/inlay");
  return ui::image(plate, {0, y, 76, 76}, "");
}

}  // namespace

ResultList::ResultList()
    : Dialog({800, 560}, "手に入れたもの"),
      list_(ui::scrollList(ui::image(card, {0, 66, 720, 316}, "ui/well"), listPlace)),
      hint_(ui::label(card, detailPlace, "なにも手に入りませんでした", {.size = 26, .color = ui::faded})),
      detail_(card.add<Widget>(detailPlace)),
      qualityFrame_(ui::image(detail_, {60, 0, 104, 104, Anchor::Left}, "ui/plate")),
      itemImage_(addItemPicture(qualityFrame_, 0)),
      itemName_(ui::label(detail_, {66, 24, 570, 44}, "", {.size = 32, .align = Align::Left})),
      itemDetail_(ui::label(detail_, {66, -24, 570, 44}, "", {.size = 24, .align = Align::Left})) {
  detail_.active = false;
  addCloseButton([this] { setPosition(parked); });
  // The rows come at the boss's defeat, which is no moment to be drawing glyphs.
  ui::label(*this, detailPlace, "0123456789", countStyle).active = false;
  ui::label(*this, detailPlace, touchHint, hint_.style()).active = false;
}

void ResultList::addRow(int key, int count, std::function<void()> selected) {
  hint_.setText(touchHint);
  auto& row = list_.content.add<Button>(Place{0, 0, 128, 140}, "ui/plate");
  row.name = fmt::format("item{}", key);
  row.color = Util::getRareColor(key % 10);
  row.clicked = [selected = std::move(selected)] {
    Util::playSe(Sfx::Tap);
    selected();
  };
  Image& picture = addItemPicture(row, 18);
  picture.name = "itemImage";
  picture.picture = Res::dropImage[key / 10];
  ui::label(row, {0, -39, 104, 36}, std::to_string(count), countStyle).name = "detail";
}

void ResultList::showDetail(int key) {
  const int id = key / 10, quality = key % 10;
  hint_.active = false;
  detail_.active = true;
  qualityFrame_.color = Util::getRareColor(quality);
  itemImage_.picture = Res::dropImage[id];
  itemName_.setText(fmt::format("{} {}", enemyL::qualityString[quality], items::materialName[id]));
  itemDetail_.setText(std::string(items::materialDetail[id]));
}

}  // namespace pelka
