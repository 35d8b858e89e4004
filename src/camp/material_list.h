#pragma once

#include "camp/item_tile.h"
#include "camp/material.h"

namespace pelka {

/// Every material that the save holds, quality by quality, above the toggle that keeps only the best of each.
/// A cell is named "material" followed by 10 × id + quality. The scene preloads "materials/".
class MaterialList : public Widget {
 public:
  /// Cells are this far apart, and the list needs 16 px more than its columns.
  static constexpr float pitch = 96;

  /// It is empty until `rebuild`.
  MaterialList(Place place, std::function<void(Material)> select);

  bool namedOnly = false;  ///< Leaves out the ids that the material table lacks.

  void rebuild();

 private:
  void toggleQuality();
  void addCell(Material material);
  void mark(Widget& cell);

  std::function<void(Material)> select_;
  ScrollList& list_;
  Toggle& bestOnly_;
  Text& emptyNote_;
  std::optional<Material> selected_;
  Handle<Image> marker_;
};

/// A material's picture, count and name, above its description and who drops it.
class MaterialDetail : public Widget {
 public:
  struct Style {
    std::optional<int> labelSize;  ///< Of the quality's label, when it is smaller than the name.
    std::string_view countPrefix;
  };

  /// Needs about 400 × 280. It asks for a choice until `show`.
  MaterialDetail(Place place, Style style);

  void show(Material material);

 private:
  Style style_;
  ItemTile& tile_;
  Text& title_;
  Text& description_;
};

}  // namespace pelka
