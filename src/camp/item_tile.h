#pragma once

#include "core/ui/kit.h"

namespace pelka {

/// "+3"; the last level is written in red.
std::string levelText(int level);

/// A square in the colour of a quality, with the picture of a material or a piece of equipment on it.
class ItemTile : public Image {
 public:
  explicit ItemTile(Place place);

  /// A material, or equipment by its item id, with `count` written along the lower edge.
  void showItem(int id, int quality, std::string count = {}, Color countColor = ui::paper);
  /// Equipment in its colour at that level, with the level in the corner.
  void showEquipment(int type, int level);
  /// White, with no texts. The empty name shows no picture either.
  void clear(std::string_view emptyPicture = {});

  Image& itemImage;
  Text& enhance;  ///< The level.
  Text& detail;   ///< The count.

 private:
  Image& sparkle_;
};

}  // namespace pelka
