/*
 * Builds the ranking page, with the player's own card on the left and the list on the right. Both
 * start with waiting texts, which `createMydata` and `createList` replace when the replies come.
 * The rows are added later through `addRow`, and the height of the list's window is derived from
 * `rowsInView`, so that it agrees with the arithmetic in `scrollToOwnRow`.
 */
#include "core/bounds.h"
#include "core/ps.h"
#include "hub/challenge/outside_text.h"
#include "hub/challenge/ranking_menu.h"

namespace pelka {
namespace {

constexpr float cardWidth = 416, boardWidth = 812;
constexpr Vec2 rowSize{744, 106};
constexpr float rowGap = 8;

/// For the first three ranks, and for all others.
constexpr std::array<std::string_view, 4> rankingmedal{"hub/medal_gold", "hub/medal_silver",
                                                       "hub/medal_bronze", "hub/medal_plain"};

/// Holds its text back until it is near the list's window: the glyphs of a hundred names would take long to
/// draw, and might not fit the glyph atlas together.
class Row : public Image {
 public:
  Row(const ScrollList& list, std::string markup)
      : Image({0, 0, rowSize.x, rowSize.y}),
        list_(list),
        markup_(std::move(markup)),
        text_(ui::label(*this, {54, 2, 596, 84}, "", {.size = 32, .align = Align::Left})) {
    text_.name = "name";
  }

 protected:
  void arrange() override {
    // The content's offset changes as the list scrolls, so the sum is the row's current place
    // relative to the window. Within one window height either way the row has its text; further
    // off, it gives the text up again.
    const float fromWindow = list_.content.Y + list_.content.size.y / 2 + Y;
    text_.setText(std::abs(fromWindow) < list_.size.y ? markup_ : "");
  }

 private:
  // `addRow` puts the row into the content of this same list, so the list is there for as long as
  // the row needs it.
  const ScrollList& list_;
  std::string markup_;
  Text& text_;
};

}  // namespace

RankingMenu::RankingMenu(std::string serverUrl) : serverUrl_(std::move(serverUrl)) {
  addOwnCard();
  addList();
}

void RankingMenu::addOwnCard() {
  auto& side = add<Widget>(leftColumn(cardWidth));
  ui::image(side, {0, 128, 278, 340}, "heroine/cheer");
  Image& card = ui::panel(side, {0, 136, cardWidth, 272, Anchor::Bottom});
  ui::ribbon(card, {0, -8, 300, 0, Anchor::Top}, "あなたの順位");
  ui::label(card, {0, 70, 360, 36}, nameMarkup(ps.S_uname), {.size = 26});
  myrank = &ui::label(card, {0, 4, 360, 84}, "…", {.size = 68, .color = ui::red});
  mypoint = &ui::label(ui::image(card, {0, -76, 352, 56}, "ui/well"), Place::filling(12, 4), "通信中",
                       {.size = 28});
}

void RankingMenu::addList() {
  Image& board = ui::panel(*this, rightColumn(boardWidth), "ui/panel_dark");
  ui::ribbon(board, {0, -54, 440, 0, Anchor::Top}, "ランキング TOP 100");
  // About 4.21 rows of 114 each, less the gap that the last one does not need: roughly 472. A
  // change to the row's size keeps the number of rows in view.
  const float viewHeight = rowsInView * (rowSize.y + rowGap) - rowGap;
  rank_slistSR = &ui::scrollList(board, {4, -34, rowSize.x + 20, viewHeight}, {0, rowGap});
  listNotice_ = &ui::label(board, {0, -34, 600, 48}, "通信中…", ui::outlined(28));
}

void RankingMenu::addRow(int position, std::string markup, bool isOwn) {
  auto& row = rank_slistSR->content.add<Row>(*rank_slistSR, std::move(markup));
  row.SetSprite(isOwn ? "ui/card_gold" : "ui/card");
  // Positions from 3 on, `unranked` included, get the last medal.
  Image& medal =
      ui::image(row, {.x = 64, .y = 1, .anchor = Anchor::Left}, nearestRow(rankingmedal, position));
  medal.name = "medal";
  const std::string rank = position == unranked ? "" : std::to_string(position + 1);
  ui::label(row, {medal.X, 6, 54, 40, Anchor::Left}, rank, {.size = 30}).name = "rank";
  if (isOwn) ui::image(row, {-52, 2, 56, 56, Anchor::Right}, "ui/icon_tank");
}

}  // namespace pelka
