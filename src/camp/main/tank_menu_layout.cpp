/*
 * Builds the tank menu: the sideways tree on its board, the footer with the summary and two
 * buttons, and the panels for detail, reset and status. The panels are added to subPanels and not
 * to the menu itself. Texts start blank, and their pointers are kept in members for the menu's
 * other methods to fill. The tree's rows are not made here but by ta_m_setCustomList.
 */
#include "camp/main/status_sheet.h"
#include "camp/main/tank_menu.h"

namespace pelka::camp {
namespace {

/// A caption and, at the other end of its well, the value, which is returned.
Text& addReading(Widget& card, Vec2 centre, std::string caption) {
  // The value ends 16 px from the right edge of the well, as its centre is 96 in and half its
  // width is 80. That matches the caption's margin on the left.
  Image& well = ui::image(card, {centre.x, centre.y, 340, 56}, "ui/well");
  ui::label(well, Place::filling(16), std::move(caption),
            {.size = 22, .color = ui::faded, .align = Align::Left});
  return ui::label(well, {-96, 0, 160, 48, Anchor::Right}, "", {.size = 30, .align = Align::Right});
}

}  // namespace

TankMenu::TankMenu(CampMgr& camp, Widget& subPanels) : Menu(camp, "戦車") {
  Image& board = ui::panel(*this, {0, 66, area.width, 420}, "ui/panel_dark");
  board.color.a = 0.75f;
  ui::label(*this, {200, 318, 620, 40}, "スキルを育てると、その先のスキルが開きます",
            ui::outlined(24, Align::Right));
  ta_m_g_mainArea = &ui::scrollList(board, Place::filling(18, 18), {0, 0});
  ta_m_g_mainArea->sideways = true;
  // The footer's status button uses statusSheet_, which is set only at the end of this
  // constructor. That works because the handler reads the member when pressed, not when it is
  // made.
  buildFooter();
  buildDetail(subPanels);
  buildResetPanel(subPanels);
  statusSheet_ = &subPanels.add<StatusSheet>();
}

void TankMenu::buildFooter() {
  Image& footer = ui::panel(*this, {0, -250, area.width, 200});
  ta_m_t_customprogress =
      &ui::label(ui::image(footer, {-372, 0, 256, 140}, "ui/well"), Place::filling(10), "", {.size = 26});
  Image& purse = ui::image(footer, {-132, 0, 200, 140}, "ui/card_gold");
  ui::label(purse, {0, 38, 176, 32}, "残りポイント");
  points_ = &ui::label(purse, {0, -16, 172, 64}, "", {.size = 48});

  float y = 42;
  // The icons sit at 42, 0 and -42. The summary beside them has a line height of 42 px, so its
  // three lines must stay in the order health, attack, defence.
  for (const char* icon : {"ui/icon_heart", "ui/icon_sword", "ui/icon_shield"}) {
    ui::image(footer, {4, y, 36, 36}, icon);
    y -= 42;
  }
  ta_m_t_statuspart =
      &ui::label(footer, {134, 0, 210, 124}, "", {.size = 26, .align = Align::Left, .lineHeight = 42.f / 26});
  ta_m_setInitText();

  ui::button(footer, {374, 40, 252, 76}, "ステータス", [this] { statusSheet_->ta_m_showStatus(); },
             {.icon = "ui/icon_info", .textSize = 26});
  ui::button(footer, {374, -40, 252, 76}, "リセット", [this] { ta_m_showTankSkillReset(); },
             {.face = ui::Face::Danger, .icon = "ui/icon_loop", .textSize = 26});
}

void TankMenu::buildDetail(Widget& subPanels) {
  detailPanel_ = &subPanels.add<SubPanel>(Vec2{790, 540}, "戦車強化");
  Image& card = detailPanel_->card;
  detailIcon_ = &ui::image(card, {-286, 148, 120, 120}, "");
  // The left column holds the present state and the right one the next level. Wells of 340 centred
  // at -176 and 176 leave 12 px between them. The initializers must follow the order in which
  // DetailTexts declares its fields.
  ta_s_t_detailtext = {
      .title = &ui::label(card, {70, 188, 560, 48}, "", {.size = 34, .align = Align::Left}),
      .description = &ui::label(card, {70, 120, 560, 76}, "",
                                {.align = Align::Left, .vertical = VerticalAlign::Top, .wrap = true}),
      .level = &addReading(card, {-176, 36}, "現在のレベル"),
      .effect = &addReading(card, {-176, -28}, "現在の効果"),
      .cost = &addReading(card, {176, 36}, "必要ポイント"),
      .nextEffect = &addReading(card, {176, -28}, "強化後の効果"),
      .points = &addReading(card, {0, -100}, "残りポイント")};
  // The button is given an empty sound because ta_s_tankCustom plays one itself.
  ta_s_b_custombutton = &ui::button(card, {0, -192, 380, 88}, "アップグレード", [this] { ta_s_tankCustom(); },
                                    {.face = ui::Face::Primary, .icon = "ui/icon_wrench", .sound = {}});
}

void TankMenu::buildResetPanel(Widget& subPanels) {
  resetPanel_ = &subPanels.add<SubPanel>(Vec2{700, 360}, "スキルのリセット");
  Image& card = resetPanel_->card;
  ui::label(card, {0, 44, 620, 130},
            "すべてのスキルをレベル０に戻します。\n使ったポイントは全部返ってきます。\n"
            "<size=22><color=#c92a4bff>チャレンジで強化した分も０に戻ります。</color></size>",
            {.size = 28, .lineHeight = 1.5f});
  ui::button(card, {-150, -96, 270, 84}, "やめる", [this] { resetPanel_->close(); }, {.sound = Sfx::Cancel});
  // The handler leaves closing the panel to ta_s_tankSkillReset, which does so after the levels
  // are cleared.
  ui::button(card, {150, -96, 270, 84}, "リセットする", [this] { ta_s_tankSkillReset(); },
             {.face = ui::Face::Danger});
}

}  // namespace pelka::camp
