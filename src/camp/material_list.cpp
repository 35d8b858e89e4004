/*
 * Shows the materials held as a list of cells, and one chosen material in detail. rebuild reads
 * the stock and makes every cell anew, so it must be called after the stock changes. Pressing a
 * cell stores the choice, moves the check mark and passes the material to the callback given to
 * the constructor. The two widgets do not know each other; whoever creates them can join them
 * through that callback.
 */
#include "camp/material_list.h"

#include "camp/pictures.h"
#include "core/ps.h"
#include "core/sound.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka {
namespace {

constexpr float toggleHeight = 72;
constexpr float tileSide = 136;
constexpr int droppersNamed = 3;

/// -1 when none is held.
int bestQuality(int id) {
  int quality = Stock::qualityCount - 1;
  while (quality >= 0 && Stock::materialCount(id, quality) == 0) --quality;
  return quality;
}

}  // namespace

MaterialList::MaterialList(Place place, std::function<void(Material)> select)
    : Widget(place),
      select_(std::move(select)),
      list_(ui::scrollList(*this, {0, toggleHeight / 2, place.width, place.height - toggleHeight}, {0, 0})),
      bestOnly_(ui::toggle(*this, {190, toggleHeight / 2, 380, toggleHeight, Anchor::BottomLeft},
                           "最高品質のみ表示", [this] { toggleQuality(); })),
      emptyNote_(ui::label(list_, Place::filling(), "素材を持っていません", {.color = ui::faded})) {
  list_.name = "materials";
  bestOnly_.setOn(ps.C_materialflg);
}

void MaterialList::toggleQuality() {
  // The choice is kept in ps, which is where rebuild reads it, so it has to be written first.
  ps.C_materialflg = bestOnly_.isOn();
  rebuild();
}

void MaterialList::rebuild() {
  // The note is a child of the list and not of its content, so it survives this. It stays visible
  // unless addCell hides it.
  list_.content.destroyChildren();
  emptyNote_.active = true;
  for (int id = 0; id < Stock::materialIdCount; ++id) {
    // Ids count up from 0, so once one lies past the end of the table all later ones do too, and
    // the loop can stop.
    if (namedOnly && !hasRow(items::materialName, id)) break;
    const int best = bestQuality(id);
    for (int quality = ps.C_materialflg ? best : 0; quality <= best; ++quality)
      if (Stock::materialCount(id, quality) > 0) addCell({id, quality});
  }
}

void MaterialList::addCell(Material material) {
  emptyNote_.active = false;
  auto& cell = list_.content.add<Button>(Place{0, 0, pitch, pitch});
  // Id 12 at quality 3 gives material123. The names stay distinct as long as a quality has one
  // digit.
  cell.name = fmt::format("material{}", 10 * material.id + material.quality);
  cell.add<ItemTile>(Place{0, 0, pitch - 8, pitch - 8})
      .showItem(material.id, material.quality, std::to_string(material.held()));
  // Puts the mark back after a rebuild without calling select_ again.
  if (material == selected_) mark(cell);
  cell.clicked = [this, &cell, material] {
    selected_ = material;
    mark(cell);
    select_(material);
    Util::playSe(Sfx::Confirm);
  };
}

void MaterialList::mark(Widget& cell) {
  // Only one cell carries the mark. A rebuild destroys the marked cell along with it, hence the
  // test.
  if (marker_) marker_->destroy();
  marker_ = &ui::image(cell, {-22, -22, 44, 44, Anchor::TopRight}, "ui/check_mark");
}

MaterialDetail::MaterialDetail(Place place, Style style)
    : Widget(place),
      style_(style),
      tile_(add<ItemTile>(Place{tileSide / 2, -tileSide / 2, tileSide, tileSide, Anchor::TopLeft})),
      title_(ui::label(*this,
                       {tileSide / 2 + 8, -tileSide / 2, place.width - tileSide - 16, tileSide, Anchor::Top},
                       "", {.size = 30, .align = Align::Left})),
      description_(ui::label(
          ui::image(*this, {0, -tileSide / 2 - 6, place.width, place.height - tileSide - 12}, "ui/well"),
          Place::filling(16, 12), "素材を選んでください",
          {.size = 22, .align = Align::Left, .vertical = VerticalAlign::Top, .wrap = true})) {
  tile_.clear("ui/icon_bag");
}

void MaterialDetail::show(Material material) {
  std::string label{material.qualityLabel()};
  // The tag wraps the quality's word alone, so the name on the second line keeps the full size.
  if (style_.labelSize) label = fmt::format("<size={}>{}</size>", *style_.labelSize, label);
  title_.setText(fmt::format("{}\n{}", label, material.name()));
  const std::string_view detail =
      hasRow(items::materialDetail, material.id) ? items::materialDetail[material.id] : "";
  description_.setText(std::string{detail} + Util::getMaterialItem(material.id, droppersNamed));
  tile_.showItem(material.id, material.quality, fmt::format("{}{}", style_.countPrefix, material.held()));
}

}  // namespace pelka
