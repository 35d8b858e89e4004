/*
 * Works out the ranking score and runs the exchange with the server. The list is asked for only
 * once the player's own rank has been answered, because `createList` marks the own row by
 * `i_myrank` while it builds the rows. `getscore` moves this sequence on from frame to frame by
 * means of the three `rank_flg` members, and `onReply` hands each reply to its reader when the
 * request is done.
 */
#include "hub/challenge/ranking_menu.h"

#include <fmt/format.h>

#include "core/ps.h"
#include "core/util.h"
#include "hub/challenge/outside_text.h"
#include "platform/log.h"
#include "platform/services.h"

namespace pelka {
namespace {

/// The highest tier and the shot count are worth nothing.
constexpr std::array<std::int64_t, 7> pointsPerAreaByTier{20, 50, 100, 300, 1000, 5000, 20000};
constexpr std::array<std::int64_t, 7> pointsPerLevelByUpgrade{1, 1, 1, 5, 5, 5, 5};

// The range of the random number that `urlOf` appends, so that a cache is unlikely to answer with
// an old reply to the same address.
constexpr int cacheBusters = 10000;
constexpr int framesBeforeScroll = 9;
constexpr std::size_t longestPoints = 20, longestLogLine = 200;

/// The first `most` entries of a reply. Each ends with "_", and line breaks count for nothing.
std::vector<std::string> entriesOf(std::string reply, int most) {
  std::erase_if(reply, [](char c) { return c == '\r' || c == '\n'; });
  std::vector<std::string> entries;
  for (std::size_t start = 0; std::ssize(entries) < most;) {
    // A piece without its closing "_" is dropped: "a_b_c" gives "a" and "b".
    const std::size_t end = reply.find('_', start);
    if (end == std::string::npos) break;
    entries.push_back(reply.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

// An entry is a name, a comma and the points; what follows a second comma is ignored, so
// "Neko,120,7" shows 120 points. Without a comma the whole entry is taken as the name. Both parts
// go through `literal`, as they come from the server.
std::string entryMarkup(std::string_view entry) {
  const std::size_t comma = entry.find(',');
  std::string name = nameMarkup(entry.substr(0, comma));
  if (comma == std::string_view::npos) return name;
  const std::string_view rest = entry.substr(comma + 1);
  const std::string points = literal(excerpt(rest.substr(0, rest.find(',')), longestPoints));
  return fmt::format("{}\n<size=26>{} point</size>", name, points);
}

}  // namespace

// A table's position is the index into the saved array, so the order of both tables matters. Three
// areas cleared at tier 0, two at tier 1 and the fourth upgrade at level 2 give 60 + 100 + 10 =
// 170, if all else is 0.
std::int64_t rankingScore() {
  std::int64_t score = 0;
  for (int tier = 0; const auto points : pointsPerAreaByTier)
    score += points * Util::bitCount(ps.S_charExp[tier++]);
  for (int id = 0; const auto points : pointsPerLevelByUpgrade) score += points * ps.S_tankLv[id++];
  return score;
}

void RankingMenu::submitScore() {
  POST(urlOf("util.php"), {{"k0", ps.S_uuid}, {"k1", ps.S_uname}, {"k2", std::to_string(ps.S_score)}});
}

void RankingMenu::getuuid() { GET(false, urlOf("ranking2")); }

void RankingMenu::getscore() {
  // `rank_flg2` keeps the request from being sent again on the next frame. The frame that sends it
  // already counts as the first of the nine.
  if (rank_flg1 && !rank_flg2) {
    GET(true, urlOf("ranking"));
    rank_flg2 = rank_flg3 = true;
  }
  if (rank_flg3 && ++rank_count == framesBeforeScroll) {
    scrollToOwnRow();
    rank_flg3 = false;
  }
}

HttpRequest RankingMenu::POST(const std::string& url, const Form& form) {
  HttpRequest request = services().http->post(url, form);
  onReply(request, [](const HttpReply& reply) {
    if (reply.failed) return logMessage("送信失敗");
    logMessage("送信成功");
    logMessage(excerpt(reply.text, longestLogLine));
  });
  return request;
}

void RankingMenu::GET(bool wantsList, const std::string& url) {
  onReply(services().http->get(url), [this, wantsList](const HttpReply& reply) {
    if (wantsList)
      createList(reply.text);
    else
      createMydata(reply.text);
  });
}

void RankingMenu::createMydata(std::string results) {
  // Set for a failed or unranked answer as well, since `getscore` would otherwise never ask for
  // the list.
  rank_flg1 = true;
  i_myrank = unranked;
  if (results.empty()) {
    myrank->setText("---");
    mypoint->setText("順位取得失敗");
    return;
  }
  // The limit equals `unranked`, so a position found here is at most 998 and cannot be mistaken
  // for that marker.
  const std::vector<std::string> ids = entriesOf(std::move(results), unranked);
  const auto own = std::ranges::find(ids, ps.S_uuid);
  if (own == ids.end()) {
    myrank->setText("圏外");
    mypoint->setText(fmt::format("【{}point】", ps.S_score));
    return;
  }
  i_myrank = static_cast<int>(own - ids.begin());
  myrank->setText(fmt::format("{} 位", i_myrank + 1));
  mypoint->setText(fmt::format("【{} point】", ps.S_score == 0 ? "---" : std::to_string(ps.S_score)));
}

void RankingMenu::createList(std::string results) {
  listNotice_->setText("");
  if (results.empty()) return addRow(unranked, "サーバー通信に失敗しました。", false);
  const std::vector<std::string> entries = entriesOf(std::move(results), listLength);
  if (entries.empty()) listNotice_->setText("まだ記録がありません");
  for (int position = 0; position < std::ssize(entries); ++position)
    addRow(position, entryMarkup(entries[position]), position == i_myrank);
  // A scroll that came before the rows took the list for a full one.
  if (!rank_flg3) scrollToOwnRow();
}

std::string RankingMenu::urlOf(std::string_view request) const {
  return fmt::format("{}/vbln_data/{}?{}", serverUrl_, request, randomInt(0, cacheBusters));
}

void RankingMenu::onReply(const HttpRequest& request, std::function<void(const HttpReply&)> handle) {
  // Both lambdas hold their own copy of the request, because the caller's reference may end long
  // before the reply comes.
  start({.until = [request] { return request->done; },
         .action = [request, handle = std::move(handle)] { handle(*request); }});
}

void RankingMenu::scrollToOwnRow() {
  // This also covers `unranked`, which lies beyond the list.
  if (i_myrank >= listLength) return;
  // In a shorter list, each row is a larger share of the scroll range.
  const float hiddenRows = static_cast<float>(rank_slistSR->content.children().size()) - rowsInView;
  const float share = hiddenRows > 0 ? 1 / hiddenRows : scrollPerRow;
  // Position 1 is the top of the list. Taking one off `i_myrank` leaves the row before the
  // player's in view: in a full list, index 21 scrolls to 1 - 20 * 0.01044, about 0.79. With four
  // rows or fewer nothing is hidden, and the fixed share avoids a division by zero or less.
  rank_slistSR->setScrollPosition(1 - static_cast<float>(i_myrank - 1) * share);
}

}  // namespace pelka
