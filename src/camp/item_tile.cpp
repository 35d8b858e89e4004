/*
 * Draws one square tile whose own colour shows the quality, with a picture and up to two texts on
 * top. Both show methods start from clear() and then set just what they need, so nothing of the
 * previous content stays behind when a tile is reused.
 */
#include "camp/item_tile.h"

#include "camp/pictures.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka {
namespace {

// A quarter of the height, held between 20 and 30: a tile of 100 gets 25, one of 128 gets 30
// instead of 32.
float textSizeFor(Place tile) { return std::clamp(tile.height / 4, 20.f, 30.f); }

/// The picture lies on a pale inlay, which leaves the quality's full colour to the rim.
Image& addPicture(Widget& tile) {
  // The rim is a fourteenth of the width but at least 5: about 9 on a tile of 128, and 5 on one of
  // 60. The inlay is added before the picture so that it lies beneath.
  const float rim = std::max(tile.size.x / 14, 5.f);
  ui::image(tile, Place::filling(rim, rim), "ui/inlay");
  return tile.add<Image>(Place::filling(tile.size.x / 10, tile.size.y / 10));
}

}  // namespace

std::string levelText(int level) {
  return level >= items::maxLevel ? fmt::format("<color=#ff0000ff>+{}</color>", level)
                                  : fmt::format("+{}", level);
}

ItemTile::ItemTile(Place place)
    : Image(place, "ui/plate"),
      itemImage(addPicture(*this)),
      enhance(ui::label(*this, Place::filling(8, 3), "",
                        {.size = textSizeFor(place),
                         .color = ui::paper,
                         .align = Align::Right,
                         .vertical = VerticalAlign::Top,
                         .outline = ui::plum})),
      detail(ui::label(*this, Place::filling(7, 3), "",
                       {.size = textSizeFor(place),
                        .color = ui::paper,
                        .align = Align::Right,
                        .vertical = VerticalAlign::Bottom,
                        .outline = ui::plum})),
      sparkle_(ui::image(
          *this, {place.width / 5, -place.height / 5, place.width / 3, place.height / 3, Anchor::TopLeft},
          "ui/icon_sparkle")) {
  itemImage.name = "itemImage";
  enhance.name = "enhance";
  detail.name = "detail";
  // clear() writes to all four children, so it can run only once the initialisers above have bound
  // them.
  clear();
}

void ItemTile::showItem(int id, int quality, std::string count, Color countColor) {
  clear(pictures::item(id));
  color = Util::getRareColor(quality);
  // The best quality has the same colour as the ordinary one.
  sparkle_.active = quality == Stock::qualityCount - 1;
  detail.setText(std::move(count));
  detail.setColor(countColor);
}

void ItemTile::showEquipment(int type, int level) {
  // This must precede the colour and the level, since clear() wipes both.
  clear(pictures::equipment(type));
  color = Util::getRareColor(type, level);
  enhance.setText(levelText(level));
}

void ItemTile::clear(std::string_view emptyPicture) {
  color = {};
  itemImage.SetSprite(emptyPicture);
  enhance.setText("");
  detail.setText("");
  sparkle_.active = false;
}

}  // namespace pelka
