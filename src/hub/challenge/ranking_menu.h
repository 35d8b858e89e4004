#pragma once

#include "hub/challenge/page.h"
#include "platform/http.h"

namespace pelka {

/// What the player's cleared areas and upgrades are worth in the ranking.
std::int64_t rankingScore();

/// The ranking: its exchange with the server (see docs/ranking.md) and its list. A reply that arrives after
/// the scene has ended is dropped.
class RankingMenu : public Page {
 public:
  /// `serverUrl` has no path.
  explicit RankingMenu(std::string serverUrl);

  /// Sends the player's id and name with `ps.S_score`.
  void submitScore();
  /// Asks for the player's own rank.
  void getuuid();
  /// Once a frame: asks for the list when the rank is known, and scrolls to that rank a moment later.
  void getscore();

  HttpRequest POST(const std::string& url, const Form& form);
  /// The reply goes to `createList`, or else to `createMydata`.
  void GET(bool wantsList, const std::string& url);
  /// Shows the reply to `getuuid`. For both readers, an empty reply is a failure.
  void createMydata(std::string results);
  void createList(std::string results);

 private:
  static constexpr int unranked = 999;
  static constexpr int listLength = 100;
  /// The share of the scroll range that one row of a full list takes. The layout follows from it.
  static constexpr float scrollPerRow = 0.01044f;
  static constexpr float rowsInView = listLength - 1 / scrollPerRow;

  [[nodiscard]] std::string urlOf(std::string_view request) const;
  void onReply(const HttpRequest& request, std::function<void(const HttpReply&)> handle);
  void scrollToOwnRow();

  void addOwnCard();
  void addList();
  /// `position` is 0 for the first rank; an `unranked` row shows none.
  void addRow(int position, std::string markup, bool isOwn);

  std::string serverUrl_;
  bool rank_flg1 = false;   ///< The player's rank has been answered.
  bool rank_flg2 = false;   ///< The list has been asked for.
  bool rank_flg3 = false;   ///< The scroll is still to come.
  int rank_count = 0;       ///< Frames since the list was asked for.
  int i_myrank = unranked;  ///< The player's position, from 0.
  Text* myrank = nullptr;
  Text* mypoint = nullptr;
  ScrollList* rank_slistSR = nullptr;  ///< The list of rows.
  Text* listNotice_ = nullptr;
};

}  // namespace pelka
