/*
 * Lays out a fixed board of item rows in the constructor and afterwards only refills them. Since
 * show touches a single row, callers clear the board first and then show the rows in use.
 */
#include "camp/workshop/item_rows.h"

#include <fmt/format.h>

#include "camp/material.h"
#include "core/bounds.h"

namespace pelka {
namespace {

constexpr float margin = 8;
constexpr float figureWidth = 112;
constexpr float unusedOpacity = 0.12f;

std::string nameOf(const items::Requirement& item) {
  if (items::isEquipment(item.id))
    return fmt::format("<color=#b9aed6>装備</color>\n{}",
                       nearestRow(items::eqItemName, item.id - items::equipmentBase));
  const Material material{item.id, item.quality};
  return fmt::format("<color=#b9aed6>{}</color>\n{}", material.qualityLabel(), material.name());
}

}  // namespace

ItemRows::ItemRows(Place place, int columns, int rowsPerColumn, std::string emptyPicture)
    : Image(place, "ui/plate"), emptyPicture_(std::move(emptyPicture)) {
  color = Color::hex(0x1c1430);
  // A board of 720 by 316 with two columns of five has cells of 352 by 60, which leaves 58 for the
  // tile and 162 for the name.
  const Vec2 cell{(place.width - 2 * margin) / static_cast<float>(columns),
                  (place.height - 2 * margin) / static_cast<float>(rowsPerColumn)};
  const float side = cell.y - 2;
  const float nameWidth = cell.x - side - figureWidth - 20;
  for (int index = 0; index < columns * rowsPerColumn; ++index) {
    // With five rows to a column, index 7 lands in column 1, row 2.
    const int column = index / rowsPerColumn;
    const float left = margin + cell.x * static_cast<float>(column);
    const float y = -margin - cell.y * (static_cast<float>(index % rowsPerColumn) + 0.5f);
    const auto at = [&](float x, float width) {
      // Turns a left edge into the centre that Place takes.
      return Place{left + x + width / 2, y, width, side, Anchor::TopLeft};
    };
    rows_.push_back(
        {add<ItemTile>(at(0, side)),
         ui::label(*this, at(side + 8, nameWidth), "",
                   {.size = 18, .color = ui::paper, .align = Align::Left, .lineHeight = 1.15f}),
         ui::label(*this, at(cell.x - figureWidth - 16, figureWidth), "", ui::outlined(26, Align::Right))});
  }
  // Needs the finished rows, and gives them their unused look from the start.
  clear();
}

void ItemRows::clear() {
  for (const Row& row : rows_) {
    row.tile.clear(emptyPicture_);
    row.tile.opacity = unusedOpacity;
    row.name.setText("");
    row.figure.setText("");
  }
}

void ItemRows::show(std::size_t index, const items::Requirement& item, std::string figure,
                    Color figureColor) {
  // Throws std::out_of_range for an index beyond the board.
  const Row& row = rows_.at(index);
  row.tile.showItem(item.id, item.quality);
  row.tile.opacity = 1;
  row.name.setText(nameOf(item));
  row.figure.setText(std::move(figure));
  row.figure.setColor(figureColor);
}

}  // namespace pelka
