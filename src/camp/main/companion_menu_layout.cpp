/*
 * Builds the companion menu: the row of seats, the list cells with their footer, the sort panel
 * and the detail panel. Widgets that change later are kept as pointers, and the buttons' lambdas
 * call the menu's own methods. The cells and seats get no companions here; startList and
 * ch_m_setPartyList fill them.
 */
#include <fmt/format.h>

#include "camp/main/camp_mgr.h"
#include "camp/main/companion_detail.h"
#include "camp/main/companion_menu.h"
#include "camp/main/drag_drop.h"

namespace pelka::camp {

CompanionMenu::CompanionMenu(CampMgr& camp, Widget& subPanels) : Menu(camp, "仲間"), party_(camp.party) {
  buildSeats();
  buildList();
  buildSortPanel(subPanels);
  // The detail panel must exist before ch_m_setPartyList or ch_m_showDetail is called, as both use
  // detail_ without a null test.
  detail_ = &subPanels.add<CompanionDetail>([this](int seat) { ch_changePartyButton(seat); });
}

void CompanionMenu::buildSeats() {
  Image& board = ui::panel(*this, {0, 190, area.width, 176}, "ui/panel_dark");
  tank_ = &ui::image(board, {-410, -4, 240, 195}, "");
  for (int seat = 0; seat < Party::seatCount; ++seat) {
    auto& target =
        board.add<DropObject>(Place{-214 + 142 * static_cast<float>(seat), 0, 128, 128}, *this, seat);
    target.name = fmt::format("seat{}", seat);
    target.clicked = [this, seat] {
      // An empty seat has no list index to show, so the click ends before the sound.
      if (party_.party_in_cs[seat] == Party::emptySeat) return;
      Util::playSe(Sfx::Confirm);
      ch_m_showDetail(party_.party_in_cs[seat]);
    };
    ch_m_i_party[seat] = &target;
  }
  ui::label(board, {402, 0, 216, 120}, "人形をドラッグして\n座席に乗せよう！", ui::outlined(22));
}

void CompanionMenu::buildList() {
  emptyNote_ = &ui::image(*this, {0, -76, 460, 112}, "ui/panel_dark");
  ui::label(*emptyNote_, Place::filling(16, 16), "まだ仲間がいません", ui::outlined(34));
  for (int index = 0; index < nextcount; ++index) {
    // Index 2 is the middle cell, at x 0; indexes 0 and 4 are at -428 and 428.
    auto& cell = add<DragObject>(Place{214 * static_cast<float>(index - 2), -74, 204, 328}, *this, index);
    cell.name = fmt::format("cell{}", index);
    cell.animator.use(ui::popping);
    cell.clicked = [this, index] {
      Util::playSe(Sfx::Confirm);
      // The list index is worked out at the click, so it follows the page: cell 2 on the page that
      // begins at 5 opens entry 7.
      ch_m_showDetail(ch_m_pageindex + index);
    };
    ch_m_b_char[index] = &cell;
  }

  constexpr float footerY = -300;
  // Only the caption is kept, for ch_sort to write the chosen key into.
  ch_m_t_sort = &ui::button(*this, {-370, footerY, 320, 100}, "並び順", [this] { ch_m_showSortOrder(); },
                            {.icon = "ui/icon_sort", .textSize = 20})
                     .caption;
  back_ = &ui::button(*this, {170, footerY, 120, 88}, "", [this] { ch_m_pageChange(false); },
                      {.icon = "ui/icon_left"});
  forward_ = &ui::button(*this, {470, footerY, 120, 88}, "", [this] { ch_m_pageChange(true); },
                         {.icon = "ui/icon_right"});
  ch_m_t_pagenumber = &ui::label(ui::image(*this, {320, footerY, 160, 76}, "ui/panel_dark"),
                                 Place::filling(12), "", ui::outlined(34));
}

void CompanionMenu::buildSortPanel(Widget& subPanels) {
  constexpr int columns = 3;
  sortPanel_ = &subPanels.add<SubPanel>(Vec2{780, 460}, "並び順");
  for (int key = 0; key < SortKey::count; ++key) {
    // Nine keys fill three rows of three: key 5 is column 2, row 1, at (234, 24).
    const Vec2 centre = Vec2{-234, 122} + toVec2(key % columns, key / columns) * Vec2{234, -98};
    sortButtons_[key] =
        &ui::button(sortPanel_->card, {centre.x, centre.y, 220, 86}, std::string{sortOrderString[key]},
                    [this, key] { ch_sort(static_cast<SortKey::Id>(key)); });
  }
  ui::label(sortPanel_->card, {0, -166, 680, 36}, "同じ項目をもう一度選ぶと、逆の順になります",
            {.size = 22, .color = ui::faded});
}

}  // namespace pelka::camp
