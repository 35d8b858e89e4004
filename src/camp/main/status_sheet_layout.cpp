/*
 * Builds the widgets of the tank's status sheet once, in the constructor, and leaves those that
 * change blank. Pointers to these go into members, so that they can be filled each time the sheet
 * is shown. Titles and icons come from a fixed table, while all the values share one label beside
 * them. The effect list starts empty and grows by one line with each call of
 * ta_s_showFactorListSub, which hands back the line's text for the caller to set.
 */
#include "camp/main/status_sheet.h"
#include "core/status.h"

namespace pelka::camp {
namespace {

struct ValueRow {
  int status;
  std::string_view title;
};

// The order here is the order on screen. The values are one text of many lines, so line n of it
// must belong to row n: whoever adds or moves a row must change that text as well.
constexpr std::array<ValueRow, 12> valueRows{{{Status::Hp, "体力"},
                                              {Status::Recovery, "自然回復"},
                                              {Status::Attack, "攻撃力"},
                                              {Status::Defence, "防御力"},
                                              {Status::Cancel, "ショット相殺力"},
                                              {Status::Spirit, "仲間の気合い"},
                                              {Status::Interval, "連射速度"},
                                              {Status::ShotCount, "同時発射数"},
                                              {Status::MoveSpeed, "移動速度"},
                                              {Status::DropCount, "採集"},
                                              {Status::DropQuality, "幸運"},
                                              {Status::Special, "特殊効果"}}};

constexpr float rowPitch = 40, valueSize = 26;
constexpr Vec2 factorSize{950, 84};

}  // namespace

StatusSheet::StatusSheet() : SubPanel(fullSize, "戦車ステータス") {
  buildPortrait();
  buildValues();
  buildFactorList();
}

void StatusSheet::buildPortrait() {
  Image& frame = ui::image(card, {-256, 66, 460, 328}, "ui/panel_dark");
  auto& tank = frame.add<Widget>(Place{0, -14});
  tank.setScale(1.35f);
  ta_s_i_tankLv = &ui::image(tank, {0, 0, 320, 260}, "");
  ta_s_i_tankHitArea = &ui::image(tank, {}, "camp/hit_circle");
  float x = -44;
  // Neighbouring digits overlap by 8 px, since each is 30 wide but the centres, -44, -22, 0 and so
  // on, are only 22 apart.
  for (Image*& digit : ta_s_i_tankHp) {
    digit = &ui::image(tank, {x, 0, 30, 38}, "");
    x += 22;
  }
  ui::label(frame, {0, 32, 400, 28, Anchor::Bottom}, "赤い円が当たり判定です", ui::outlined(20));

  Image& shot = ui::image(card, {-386, -180, 200, 144}, "ui/panel_dark");
  ta_s_i_shotType = &ui::image(shot, {0, 16, 150, 80}, "");
  shotName_ = &ui::label(shot, {40, -40, 60, 30}, "", ui::outlined(22));
  ui::label(shot, {-34, -40, 84, 30}, "ショット", ui::outlined(18));
  ui::button(card, {-150, -180, 250, 96}, "特殊効果一覧", [this] { ta_s_showFactorList(); },
             {.icon = "ui/icon_star", .textSize = 26});
}

void StatusSheet::buildValues() {
  const float height = rowPitch * valueRows.size();
  auto& table = card.add<Widget>(Place{240, -12, 480, height});
  // y is the centre of a row. Twelve rows of 40 give a height of 480, so the first is at 220 and
  // the last at -220.
  float y = (height - rowPitch) / 2;
  for (bool shaded = true; const ValueRow& row : valueRows) {
    // exchange yields the old flag while flipping it, so the first row gets a well, the second
    // none, and so on in turn.
    if (std::exchange(shaded, !shaded)) ui::image(table, {0, y, 480, rowPitch}, "ui/well");
    ui::image(table, {-210, y, 36, 36}, statusIcon(row.status));
    ui::label(table, {-60, y, 240, rowPitch}, std::string{row.title}, {.align = Align::Left});
    y -= rowPitch;
  }
  // The line height is a multiple of the text size: 40 / 26 of 26 px makes 40 px, which keeps each
  // line level with its row.
  ta_s_t_statustext =
      &ui::label(table, {132, 0, 180, height}, "",
                 {.size = valueSize, .align = Align::Right, .lineHeight = rowPitch / valueSize});
}

void StatusSheet::buildFactorList() {
  factorPanel_ = &add<SubPanel>(fullSize, "特殊効果一覧");
  ta_s_g_factorList = &ui::scrollList(factorPanel_->card, {4, -16, factorSize.x + 20, 480});
  noFactors_ = &ui::label(factorPanel_->card, Place::filling(40), "特殊効果はまだありません",
                          {.size = 28, .color = ui::faded});
}

Text& StatusSheet::ta_s_showFactorListSub(int status) {
  Image& line = ui::image(ta_s_g_factorList->content, {0, 0, factorSize.x, factorSize.y}, "ui/card");
  ui::image(line, {44, 0, 64, 64, Anchor::Left}, statusIcon(status));
  return ui::label(line, {38, 0, factorSize.x - 100, factorSize.y - 8}, "",
                   {.size = 26, .align = Align::Left});
}

}  // namespace pelka::camp
