/*
 * Builds the status panel: the tank with its hit circle and hit point gauge on the left, a table
 * of nine titled rows on the right. Titles and icons are fixed here, while refresh() later fills
 * the digits, circle size and values through the pointers kept in the members. The values are a
 * single label laid over the whole table, so its lines have to keep pace with the rows.
 */
#include "hub/challenge/page.h"
#include "hub/challenge/status_panel.h"
#include "hub/challenge/upgrades.h"
#include "platform/scene.h"

namespace pelka {
namespace {

/// One for each upgrade, and one for the bosses beaten.
constexpr int rowCount = upgradeCount + 1;
constexpr Vec2 rowSize{440, 52};
constexpr float rowTextSize = 26;

void addRow(Widget& table, int index, std::string_view icon, std::string_view title) {
  const float y = gridCell(index, 1, rowCount, rowSize).y;
  // Two pixels less than the row pitch leave a gap, and every second row goes without a picture.
  Image& row = ui::image(table, {0, y, rowSize.x, rowSize.y - 2}, index % 2 == 0 ? "ui/well" : "");
  ui::image(row, {30, 0, 40, 40, Anchor::Left}, icon);
  ui::label(row, {160, 0, 200, 40, Anchor::Left}, std::string(title),
            {.size = rowTextSize, .align = Align::Left});
}

}  // namespace

StatusPanel::StatusPanel(Place place) : Image(place, "ui/panel") {
  blocksPointer = true;
  animator.use(ui::popping);
  ui::ribbon(*this, {0, -50, 440, 0, Anchor::Top}, "ペルカ号のステータス");
  addTank();
  addRows();
  ui::button(*this, {-32, -30, 72, 72, Anchor::TopRight}, "", [this] { play("Hide"); },
             {.icon = "ui/icon_close", .sound = Sfx::Cancel});
}

void StatusPanel::addTank() {
  scene().preload("tank/");
  Image& theatre = ui::image(*this, {.x = -238, .y = 22}, "hub/theatre");
  auto& tank = theatre.add<Widget>(Place{.y = -44});
  tank.setScale(1.3f);
  ui::image(tank, {}, "tank/barrel").Angle = 20;
  ui::image(tank, {}, "tank/hull");
  // As a child of tank, the circle shares the offset and the 1.3 scale of the hull.
  e_s_i_tankHitArea = &ui::image(tank, {}, "hub/hit_circle");

  Image& gauge = ui::image(*this, {theatre.X, -196, 280, 64}, "ui/plate");
  gauge.color = ui::green;
  ui::image(gauge, {38, 2, 44, 44, Anchor::Left}, "ui/icon_heart");
  // Cells of 32 pixels hold pictures 36 wide, so neighbouring digits overlap by 4.
  for (int slot = 0; Image * &digit : e_s_i_tankHp)
    digit = &ui::image(gauge, {20 + gridCell(slot++, e_s_i_tankHp.size(), 1, {32, 0}).x, 2, 36, 44}, "");
  ui::label(*this, {theatre.X, -248, 360, 28}, "赤い円が、弾に当たる範囲です",
            {.size = 20, .color = ui::faded});
}

void StatusPanel::addRows() {
  auto& table = add<Widget>(Place{200, -30, rowSize.x, rowSize.y * rowCount});
  for (int id = 0; id < upgradeCount; ++id) addRow(table, id, upgradeKinds[id].icon, upgradeKinds[id].title);
  addRow(table, upgradeCount, "ui/icon_trophy", "ボス撃破数");
  // 52 / 26 gives a line height of 2, which makes a line of text as tall as a row; an extra line
  // in statusText() would push values away from their titles.
  e_s_t_statustext =
      &ui::label(table, Place::filling(20), "",
                 {.size = rowTextSize, .align = Align::Right, .lineHeight = rowSize.y / rowTextSize});
}

}  // namespace pelka
