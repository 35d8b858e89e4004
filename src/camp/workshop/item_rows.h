#pragma once

#include <vector>

#include "camp/item_tile.h"
#include "core/tables/items.h"

namespace pelka {

/// A dark board of rows, each an item's picture, its name and a figure. Rows fill one column after another.
class ItemRows : public Image {
 public:
  /// An unused row shows `emptyPicture`.
  ItemRows(Place place, int columns, int rowsPerColumn, std::string emptyPicture);

  void clear();
  void show(std::size_t index, const items::Requirement& item, std::string figure, Color figureColor);

 private:
  struct Row {
    ItemTile& tile;
    Text& name;
    Text& figure;
  };

  std::vector<Row> rows_;
  std::string emptyPicture_;
};

}  // namespace pelka
