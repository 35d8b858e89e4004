/*
 * Runs the companion list: sorting, paging and seating companions in the tank. Sorting reorders
 * party_.cs itself, and pages and seats refer to companions by their index in it, so ch_sort
 * resets the seat indexes and returns to the first page. A page turn is a timed sequence of
 * hiding, refilling and showing the cells. Drops and the detail panel's seat buttons both go
 * through partyChanged, which recalculates the status.
 */
#include "camp/main/companion_menu.h"

#include "camp/main/camp_mgr.h"
#include "camp/main/companion_detail.h"
#include "camp/main/drag_drop.h"
#include "camp/pictures.h"

namespace pelka::camp {
namespace {

// In seconds.
constexpr float pageTurn = 0.3f, showStagger = 0.06f, hideStagger = 0.02f;

}  // namespace

// For the default key, Level, the flag goes from true to false here and back to true in ch_sort,
// so the first list is descending.
void CompanionMenu::startList() {
  // Choosing the current key reverses it, so it is reversed beforehand.
  charSortOrder[selectCharSortOrder] = !charSortOrder[selectCharSortOrder];
  ch_sort(selectCharSortOrder);
}

void CompanionMenu::ch_sort(SortKey::Id order) {
  if (order == selectCharSortOrder) charSortOrder[order] = !charSortOrder[order];
  // The old button is cleared before the new one is lit, so choosing the same key again leaves it
  // lit.
  sortButtons_[std::exchange(selectCharSortOrder, order)]->SetSprite(ui::Face::Plain);
  sortButtons_[order]->SetSprite(ui::Face::On);
  ch_m_t_sort->setText(fmt::format("並び順\n<size=40>{}順</size>", sortOrderString[order]));
  sort(party_.cs, order, charSortOrder[order]);
  party_.resetParty_in_cs();
  turnToPage(0);
  sortPanel_->close();
}

void CompanionMenu::ch_m_pageChange(bool forward) {
  // With 12 companions, pages begin at 0, 5 and 10. Forward from 10 tries 15, which has no entry,
  // so the button is turned off instead.
  const int firstIndex = ch_m_pageindex + (forward ? nextcount : -nextcount);
  if (hasPageAt(firstIndex))
    turnToPage(firstIndex);
  else
    (forward ? forward_ : back_)->interactable = false;
}

void CompanionMenu::turnToPage(int firstIndex) {
  ch_m_pageindex = firstIndex;
  hideCharList(0);
  // Queued before the show, whose first cell has the same 0.3 s delay and tests the active flag
  // that fillCells sets.
  ch_m_setCharList(pageTurn);
  showCharList(pageTurn);
}

void CompanionMenu::ch_m_setCharList(float time) {
  after(time, [this] { fillCells(); });
}

void CompanionMenu::fillCells() {
  for (int index = ch_m_pageindex; DragObject * cell : ch_m_b_char) {
    const bool listed = index < party_.count();
    cell->figure.SetSprite(pictures::doll(listed ? party_.cs[index].id : 0));
    cell->caption.setText(listed ? getCharListText(selectCharSortOrder, party_.cs[index]) : "");
    cell->interactable = cell->active = listed;
    ++index;
  }
  emptyNote_->active = party_.cs.empty();
  forward_->interactable = hasPageAt(ch_m_pageindex + nextcount);
  back_->interactable = hasPageAt(ch_m_pageindex - nextcount);
  // Rounds up: 12 entries give 16 / 5 = 3 pages, and an empty list still counts as 1.
  const int pages = std::max((party_.count() + nextcount - 1) / nextcount, 1);
  ch_m_t_pagenumber->setText(fmt::format("{}/{}", ch_m_pageindex / nextcount + 1, pages));
}

void CompanionMenu::showCharList(float waitTime) {
  for (int cell = 0; cell < nextcount; ++cell)
    showCharListPlay(cell, "Show", static_cast<float>(cell) * showStagger + waitTime);
}

void CompanionMenu::hideCharList(float waitTime) {
  for (int cell = 0; cell < nextcount; ++cell)
    showCharListPlay(cell, "Hide", static_cast<float>(cell) * hideStagger + waitTime);
}

void CompanionMenu::showCharListPlay(int cell, std::string_view state, float time) {
  // The state is captured as a view, so it must be text that outlives the delay, such as the
  // literals passed above.
  after(time, [&widget = *ch_m_b_char[cell], state] {
    // A cell that is up already, or down already, would flicker.
    const bool changes = (state == "Show") != (widget.animator.state() == "Show");
    if (widget.active && changes) widget.play(state);
  });
}

void CompanionMenu::ch_m_setPartyList() {
  tank_->SetSprite(tankPicture());
  for (int seat = 0; DropObject * target : ch_m_i_party) {
    target->enabled = Party::isOpen(seat);
    target->iconImage.SetSprite(target->enabled ? pictures::dollFace(ps.S_nowparty[seat])
                                                : lockedSeatPicture);
    ++seat;
  }
  detail_->showSeats();
}

int CompanionMenu::characterInCell(int cell) const {
  const int index = ch_m_pageindex + cell;
  return index < party_.count() ? party_.cs[index].id : 0;
}

void CompanionMenu::ch_m_showDetail(int index) {
  if (!hasRow(party_.cs, index)) return;
  ch_m_currentindex = index;
  detail_->show(party_.cs[index]);
}

void CompanionMenu::drop(int seat, int character) {
  const auto index = party_.indexOf(character);
  // A character who is not in the list, or who already has this seat, changes nothing. Closed
  // seats need no test here because DropObject::takes refuses their drops.
  if (!index || party_.party_in_cs[seat] == *index) return;
  Util::playSe(Sfx::Confirm);
  party_.seatCompanion(seat, *index);
  partyChanged();
}

void CompanionMenu::ch_changePartyButton(int seat) {
  if (!Party::isOpen(seat)) return;
  if (party_.party_in_cs[seat] == ch_m_currentindex)
    party_.vacate(seat);
  else
    party_.seatCompanion(seat, ch_m_currentindex);
  partyChanged();
  // Shown again after the recalculation, so the panel is drawn from the entry as it then stands.
  ch_m_showDetail(ch_m_currentindex);
}

void CompanionMenu::partyChanged() {
  maintl.recalculateStatus();
  maintl.followTutorial();
}

}  // namespace pelka::camp
