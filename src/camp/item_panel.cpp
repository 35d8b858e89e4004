/*
 * Builds an equipment card once and afterwards only changes its texts and picture. showOwned()
 * looks up the saved level and passes on to show(), which fills the card from the item tables;
 * both fall back to showEmpty() when there is nothing to show. The rows of statRows and the labels
 * in stats_ share one index.
 */
#include "camp/item_panel.h"

#include "camp/pictures.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka {
namespace {

struct StatRow {
  items::Slot slot;
  std::string_view icon, title;
};

constexpr std::array<StatRow, 3> statRows{{{items::HpSlot, "ui/icon_heart", "体力"},
                                           {items::AttackSlot, "ui/icon_sword", "攻撃力"},
                                           {items::DefenceSlot, "ui/icon_shield", "防御力"}}};

}  // namespace

ItemPanel::ItemPanel(Vec2 centre)
    : Image({centre.x, centre.y, panelSize.x, panelSize.y}, "ui/card"),
      tile(add<ItemTile>(Place{-118, 38, 128, 128})),
      name_(ui::label(*this, {0, 129, 364, 44}, "", {.size = 28})),
      factors_(
          ui::label(ui::image(*this, {0, -88, 364, 108}, "ui/well"), {0, -12, 332, 108}, "",
                    {.size = 22, .align = Align::Left, .vertical = VerticalAlign::Top, .lineHeight = 1.2f})) {
  // The rows stand at 80, 38 and -4. The labels made here must exist before showEmpty() below,
  // which writes through each pointer in stats_.
  float y = 80;
  for (std::size_t row = 0; row < statRows.size(); ++row, y -= 42) {
    ui::image(*this, {-20, y, 36, 36}, statRows[row].icon);
    ui::label(*this, {46, y, 84, 36}, std::string{statRows[row].title},
              {.size = 22, .color = ui::faded, .align = Align::Left});
    stats_[row] = &ui::label(*this, {132, y, 92, 40}, "", {.size = 28, .align = Align::Right});
  }
  showEmpty();
}

void ItemPanel::show(int type, int level) {
  // This guard has to come first, because the lines below index the tables by type.
  if (type == 0 || !hasRow(items::param, type)) return showEmpty();
  tile.showEquipment(type, level);
  name_.setText(std::string{items::eqItemName[type]});
  factors_.setText(Util::getFactor(type, level));
  const auto& bonuses = nearestRow(items::param[type], level);
  for (std::size_t row = 0; row < statRows.size(); ++row)
    stats_[row]->setText(std::to_string(bonuses[statRows[row].slot].value));
}

void ItemPanel::showOwned(int type) {
  if (const auto level = Stock::equipmentLevel(type))
    show(type, *level);
  else
    showEmpty();
}

void ItemPanel::showEmpty(std::string note) {
  tile.clear(pictures::equipment(0));
  // tile.clear() resets the colour too, so this one must be set after it.
  tile.color = Util::getRareColor(0, 0);
  name_.setText("");
  factors_.setText(std::move(note));
  for (Text* stat : stats_) stat->setText("");
}

}  // namespace pelka
