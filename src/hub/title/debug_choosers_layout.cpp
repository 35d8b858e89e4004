/*
 * Lays out the debug dialog: three read-outs with their buttons on the left and a sheet of tank
 * values on the right. The constructor stores each text it creates in a member, which the change
 * methods later update through refresh.
 */
#include "hub/title/debug_choosers.h"

namespace pelka {
namespace {

constexpr float chooserX = -175;

Text& addReadOut(Widget& card, float y) {
  return ui::label(ui::image(card, {chooserX, y, 330, 76}, "ui/well"), Place::filling(12, 8), "",
                   {.size = 26});
}

/// A read-out between two arrows, which are named `name` with "-" and "+".
Text& addChooser(Widget& card, float y, const std::string& name, const std::function<void(int)>& change) {
  // Captures `change` by value, because the caller passes a temporary that is gone once this
  // function returns.
  ui::button(card, {chooserX - 212, y, 76, 76}, "", [change] { change(-1); }, {.icon = "ui/icon_left"}).name =
      name + "-";
  ui::button(card, {chooserX + 212, y, 76, 76}, "", [change] { change(1); }, {.icon = "ui/icon_right"}).name =
      name + "+";
  return addReadOut(card, y);
}

}  // namespace

DebugChoosers::DebugChoosers() : Dialog({940, 450}, "デバッグ") {
  addCloseButton([this] { setPosition(parked); });
  t_chlv = &addChooser(card, 100, "level", [this](int change) { changelv(change); });
  t_enlv = &addChooser(card, -14, "difficulty", [this](int change) { changeenlv(change); });
  t_shotpattern = &addReadOut(card, -128);
  ui::button(card, {chooserX + 212, -128, 76, 76}, "", [this] { changeshot(); }, {.icon = "ui/icon_swap"});

  Widget& sheet = ui::image(card, {265, -14, 320, 304}, "ui/card");
  // Both columns share size, line height and top alignment, which keeps each value level with its
  // caption.
  const auto addColumn = [&sheet](std::string lines, Color color, Align align) {
    return &ui::label(
        sheet, {0, -20, 260, 304}, std::move(lines),
        {.size = 24, .color = color, .align = align, .vertical = VerticalAlign::Top, .lineHeight = 1.38f});
  };
  addColumn("体力\n攻撃力\n防御力\n相殺力\n発射数\n発射間隔\n移動速度\n被弾範囲", ui::faded, Align::Left);
  t_pstatus = addColumn("", ui::plum, Align::Right);
  // Has to come last, as it writes to all four texts.
  refresh();
}

}  // namespace pelka
