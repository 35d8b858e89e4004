#pragma once

#include "camp/main/companion_sort.h"
#include "camp/main/menu.h"
#include "camp/main/party.h"

namespace pelka::camp {

class CompanionDetail;
class DragObject;
class DropObject;

/// The tank's seats above the list of companions, a page at a time.
class CompanionMenu : public Menu {
 public:
  static constexpr int nextcount = 5;  ///< Cells on a page.

  CompanionMenu(CampMgr& camp, Widget& subPanels);

  /// Sorts the list for the first time, in the first key's usual direction.
  void startList();
  /// Choosing the current key again reverses the order.
  void ch_sort(SortKey::Id order);
  /// Fills the cells from the current page after so many seconds.
  void ch_m_setCharList(float time);
  void showCharList(float waitTime);
  void hideCharList(float waitTime);
  /// Refreshes the seats, here and in the detail panel.
  void ch_m_setPartyList();

  /// 0 for a cell past the end of the list.
  [[nodiscard]] int characterInCell(int cell) const;
  void drop(int seat, int character);

 private:
  void buildSeats();
  void buildList();
  void buildSortPanel(Widget& subPanels);

  void ch_m_showSortOrder() { sortPanel_->open(); }
  void ch_m_pageChange(bool forward);
  void turnToPage(int firstIndex);
  [[nodiscard]] bool hasPageAt(int firstIndex) const {
    return firstIndex >= 0 && firstIndex < party_.count();
  }
  void fillCells();
  void showCharListPlay(int cell, std::string_view state, float time);

  /// Opens the detail panel for a list entry, if there is one at that index.
  void ch_m_showDetail(int index);
  /// The detail panel's button of a seat, which seats its companion there or takes it off.
  void ch_changePartyButton(int seat);
  void partyChanged();

  Party& party_;
  /// By key; true is descending.
  std::array<bool, SortKey::count> charSortOrder{true, true, true, true, true, true, false, false, true};
  SortKey::Id selectCharSortOrder = SortKey::Level;
  int ch_m_pageindex = 0;     ///< The list index of the page's first cell.
  int ch_m_currentindex = 0;  ///< The list index shown in the detail panel.

  Image* tank_ = nullptr;
  std::array<DropObject*, Party::seatCount> ch_m_i_party{};
  std::array<DragObject*, nextcount> ch_m_b_char{};
  Image* emptyNote_ = nullptr;
  Text* ch_m_t_sort = nullptr;
  Text* ch_m_t_pagenumber = nullptr;
  Button* back_ = nullptr;
  Button* forward_ = nullptr;
  SubPanel* sortPanel_ = nullptr;
  std::array<Button*, SortKey::count> sortButtons_{};
  CompanionDetail* detail_ = nullptr;
};

}  // namespace pelka::camp
