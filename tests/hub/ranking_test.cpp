/*
 * Tests the hub's ranking tab from the HTTP client to the rows on screen. RankingServer keeps real
 * submissions and sorts them, while StubServer gives canned, delayed or broken replies. A visit
 * submits the player's score, looks up the rank in a list of ids and fetches the entries for the
 * list. Replies arrive while frames run, so tests have to wait with await() or visit() before they
 * look at the screen.
 */
#include <fmt/format.h>

#include <future>

#include "hub/challenge/ranking_menu.h"
#include "hub/hub_driver.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/text/utf8.h"
#include "support/ranking_server.h"

namespace pelka {
namespace {

using namespace std::chrono_literals;
using support::RankingServer;
using support::StubServer;
using testing::ElementsAre;
using testing::MatchesRegex;

/// The hub's ranking tab, with the real HTTP client.
struct RankingPlayer : HubDriver {
  // The certificate is the one the client is to trust; a test can pass another server's to make
  // the connection fail.
  RankingPlayer(const std::string& url, const std::optional<std::filesystem::path>& certificate,
                std::chrono::milliseconds timeout = support::patience)
      : HubDriver({.options = {.rankingUrl = url},
                   .http = std::make_shared<CurlHttpClient>(certificate, timeout)}) {
    // Makes the hub open on the ranking tab.
    ps.C_menuindex = 2;
  }
  // Serves both kinds of server, since each has a url() and a certificate().
  template <class Server>
  explicit RankingPlayer(const Server& server) : RankingPlayer(server.url(), server.certificate()) {}

  // Runs one frame between checks, because replies are taken up in the game's own loop. A timeout
  // is recorded as a failure but leaves only this function, so the calling test goes on.
  static void await(const std::function<bool()>& condition) {
    ASSERT_TRUE(support::waitUntil(condition, [] { run(1); }));
  }
  static void visit() {
    enter();
    await([] { return !sees("通信中"); });
    run(10);
  }

  static ScrollList& list() { return the<ScrollList>(); }
  /// Each row as "rank:text", with a star if it is framed. Rows far out of view have no text.
  static std::vector<std::string> rows() {
    std::vector<std::string> shown;
    for (Object* row : list().content.children())
      shown.push_back(fmt::format("{}{}:{}",
                                  dynamic_cast<Image&>(*row).picture->name == "ui/card_gold" ? "*" : "",
                                  row->find<Text>("rank")->text(), row->find<Text>("name")->plainText()));
    return shown;
  }
  // The position counts from 0. The two centres may differ by half the difference in height, plus
  // 1 for rounding: a row of 100 in a list of 1000 may be 451 away. The text is checked too, since
  // rows out of view have none.
  static bool isWhollyInView(int position) {
    auto& row = dynamic_cast<Widget&>(*list().content.children()[position]);
    return std::abs(centreOf(row).y - centreOf(list()).y) <= (list().size.y - row.size.y) / 2 + 1 &&
           !row.find<Text>("name")->text().empty();
  }

  // The submission, the rank lookup and the list each report failure in their own place, so all of
  // them are checked.
  void expectFailure() const {
    EXPECT_TRUE(sees("---"));
    EXPECT_TRUE(sees("順位取得失敗"));
    EXPECT_THAT(rows(), ElementsAre(":サーバー通信に失敗しました。"));
    EXPECT_TRUE(logged("送信失敗"));
  }
};

// Requests for ranking2 get the ids; all others, the submission included, get the entries.
void answerWith(StubServer& server, const std::string& ids, const std::string& entries) {
  server.answer([=](const StubServer::Request& request) {
    return StubServer::Answer{.text = request.target.starts_with("/vbln_data/ranking2") ? ids : entries};
  });
}

TEST(HubRanking, TheScoreWeighsAreasAndUpgrades) {
  const GameDriver game;
  ps.S_charExp = {1023, 1, 1, 1, 1, 1, 3, 1023};
  ps.S_tankLv = {10, 20, 30, 2, 3, 4, 5, 9, 99};
  // Ten areas of level 0 give 200, one area each of levels 1 to 5 gives 50 to 5000, and two of
  // level 6 give 40000. The first three upgrades count once (10 + 20 + 30 = 60) and the next four
  // five times (14 * 5 = 70). The word of level 7 and the last two upgrades add nothing.
  EXPECT_EQ(rankingScore(), 200 + 50 + 100 + 300 + 1000 + 5000 + 40000 + 60 + 70);
}

TEST(HubRanking, ANewPlayerJoinsTheRealServersList) {
  RankingServer server;
  ASSERT_TRUE(server.submit("aaaaaaaa", "歯車の女王", "9000"));
  ASSERT_TRUE(server.submit("bbbbbbbb", "ミルベ", "50"));
  ASSERT_TRUE(server.submit("cccccccc", "Tin★Toy", "3"));
  RankingPlayer game(server);
  ps.S_charExp = {1023, 1};
  // Makes 200 + 50 for the areas and 10 + 2 * 5 for the upgrades: 270, between the rivals with
  // 9000 and 50.
  ps.S_tankLv = {10, 0, 0, 2};
  // The lookup does not wait for the submission, so the first visit may not find the player yet.
  game.visit();
  game.await([&] { return game.logged("送信成功"); });
  game.visit();
  EXPECT_THAT(game.rows(), ElementsAre("1:歯車の女王\n9000 point", "*2:ぜんまい太郎\n270 point",
                                       "3:ミルベ\n50 point", "4:Tin★Toy\n3 point"));
  EXPECT_TRUE(game.sees("2 位"));
  EXPECT_TRUE(game.sees("【270 point】"));
  EXPECT_TRUE(game.logged("送信成功"));
  game.inspect("hub-ranking");
}

TEST(HubRanking, TheOwnRowIsScrolledIntoViewInShortAndFullLists) {
  RankingServer server;
  RankingPlayer game(server);
  int rivals = 0;
  // Rival n has 10 n points.
  struct Case {
    int rivals, points, position;
  };
  // Of 20 rivals with 10 to 200 points, 15 points beat just one, which gives position 19, counted
  // from 0. Of 110 rivals, those with 120 to 1100 points are ahead of 115, so position 99 is the
  // last of the 100 rows.
  for (const Case given : {Case{20, 15, 19}, Case{20, 105, 10}, Case{110, 605, 50}, Case{110, 115, 99}}) {
    // Rivals stay on the server from case to case, so only the missing ones are added.
    for (; rivals < given.rivals; ++rivals)
      ASSERT_TRUE(server.submit(fmt::format("{:08}", rivals), fmt::format("ライバル{}", rivals),
                                std::to_string(10 * (rivals + 1))));
    // The first upgrade counts one point a level and no area is cleared, so the level is the
    // score.
    ps.S_tankLv[Upgrade::Hp] = given.points;
    // Beforehand, since the visit's own lookup does not wait for its submission.
    ASSERT_TRUE(server.submit("pelka001", "ぜんまい太郎", std::to_string(given.points)));
    game.visit();
    EXPECT_EQ(game.rows().at(given.position),
              fmt::format("*{}:ぜんまい太郎\n{} point", given.position + 1, given.points));
    EXPECT_TRUE(game.isWhollyInView(given.position)) << given.position;
    if (rivals > 100) {
      // 1 is the top and 0 the bottom. Position 50 gives 1 - 49 * 0.01044 = 0.48844; position 99
      // would give about -0.023 and is held at 0.
      EXPECT_NEAR(game.list().scrollPosition(), std::max(1 - (given.position - 1) * 0.01044, 0.0), 1e-5);
    }
  }
  game.inspect("hub-ranking-last");

  // With no points the player comes after all 110 rivals, outside the 100 rows, so the list stays
  // at the top.
  ps.S_tankLv[Upgrade::Hp] = 0;
  ASSERT_TRUE(server.submit("pelka001", "ぜんまい太郎", "0"));
  game.visit();
  EXPECT_TRUE(game.sees("111 位"));
  EXPECT_TRUE(game.sees("【--- point】"));
  EXPECT_EQ(game.list().scrollPosition(), 1);
}

TEST(HubRanking, TheScrollLandsWhenTheRowsComeLate) {
  StubServer server;
  std::promise<void> release;
  // The future is shared so that the handler can be copied and more than one request can wait on
  // it.
  server.answer([released = release.get_future().share()](const StubServer::Request& request) {
    // Only the list is held back; the question mark keeps ranking2 from matching.
    if (request.target.starts_with("/vbln_data/ranking?")) released.wait();
    return StubServer::Answer{.text = "a_b_c_d_e_f_g_h_pelka001_j_k_l_"};
  });
  RankingPlayer game(server);
  game.enter();
  game.await([&] { return game.sees("9 位"); });
  game.run(10);
  // The player is ninth among the ids, at position 8, and the scroll is set before there are any
  // rows.
  EXPECT_FLOAT_EQ(game.list().scrollPosition(), 1 - 7 * 0.01044f);
  release.set_value();
  game.await([&] { return !game.rows().empty(); });
  EXPECT_TRUE(game.isWhollyInView(8));
}

TEST(HubRanking, EachVisitSendsThreeRequestsInOrder) {
  StubServer server;
  // No underscore closes the player's id, and the player is expected to read as unranked. The
  // entries hold nothing but a line break and give no rows.
  answerWith(server, "aa_pelka001", "\r\n");
  RankingPlayer game(server);
  ps.S_uname = "Pelka";
  ps.S_tankLv[Upgrade::Hp] = 1234;
  game.visit();
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3);
  // The submission and the lookup go out side by side, so either may arrive first.
  if (requests[0].method == "GET") std::swap(requests[0], requests[1]);
  EXPECT_EQ(requests[0].body, "k0=pelka001&k1=Pelka&k2=1234");
  EXPECT_THAT(requests[0].target, MatchesRegex("/vbln_data/util.php\\?[0-9]{1,4}"));
  EXPECT_THAT(requests[1].target, MatchesRegex("/vbln_data/ranking2\\?[0-9]{1,4}"));
  EXPECT_THAT(requests[2].target, MatchesRegex("/vbln_data/ranking\\?[0-9]{1,4}"));
  EXPECT_TRUE(game.sees("圏外"));
  EXPECT_TRUE(game.sees("【1234point】"));
  EXPECT_THAT(game.rows(), testing::IsEmpty());
}

TEST(HubRanking, AServerThatIsDownUntrustedOrBrokenGivesTheFailureTexts) {
  RankingServer down;
  down.stop();
  const RankingServer untrusted;
  StubServer broken;
  // The body would be a valid list, so the failure has to come from the status code.
  broken.answer(500, "pelka001_oops,1_");
  for (const auto& [url, certificate] : {std::pair{down.url(), down.certificate()},
                                         {untrusted.url(), down.certificate()},
                                         {broken.url(), broken.certificate()}}) {
    RankingPlayer game(url, certificate);
    game.visit();
    game.expectFailure();
    game.inspect("hub-ranking-failed");
  }
}

TEST(HubRanking, AHungServerTimesOut) {
  StubServer server;
  server.hang();
  RankingPlayer game(server.url(), server.certificate(), 300ms);
  game.visit();
  game.expectFailure();
}

TEST(HubRanking, ThePlayerCanShopAndLeaveWhileARequestIsOut) {
  StubServer server;
  server.hang();
  RankingPlayer game(server);
  // Exactly enough for the one upgrade bought below.
  ps.L_score = 1;
  game.enter();
  game.await([&] { return !server.requests().empty(); });
  game.inspect("hub-ranking-waiting");
  for (const char* name : {"tabUpgrades", "buy0", "tabStages", "area0", "start"}) game.press(name);
  ASSERT_TRUE(game.runUntilScene("Main"));
  EXPECT_EQ(ps.S_tankLv[Upgrade::Hp], 1);

  answerWith(server, "pelka001_", "late,1_");
  // Sent after the hub's own requests, so waiting for it gives their late replies time to arrive.
  // The hub has been left by then and must not log a success.
  const HttpRequest afterTheOthers = services().http->get(server.url());
  game.await([&] { return afterTheOthers->done; });
  EXPECT_FALSE(game.logged("送信成功"));
  // The presses above moved to another tab.
  ps.C_menuindex = 2;
  game.visit();
  EXPECT_THAT(game.rows(), ElementsAre("*1:late\n1 point"));
}

TEST(HubRanking, HostileRepliesAreShownLiterallyAndCutShort) {
  // In turn: markup in both fields, an entry without a comma, invalid bytes with a third field, a
  // line break inside a name, and two very long fields.
  std::string entries = "<b>a</b>,</size><b>1_no comma_\xff\xfe,2,3_sp\r\nlit,4_" +
                        std::string(200'000, 'x') + "," + std::string(200'000, '9') + "_";
  // Adds 3200 different characters, with a comma and an underscore alternating every 16, so that
  // the visible rows need many glyphs at once.
  for (char32_t kanji = U'一'; kanji < U'一' + 3200; ++kanji)
    entries += encodeUtf8({&kanji, 1}) + (kanji % 32 == 0 ? "_" : kanji % 16 == 0 ? "," : "");
  StubServer server;
  answerWith(server, std::string(1'000'000, '_'), entries + std::string(500'000, '_'));
  RankingPlayer game(server);
  runtime().resize({3840, 2160});
  game.visit();
  auto rows = game.rows();
  EXPECT_EQ(rows.size(), 100);
  rows.resize(5);
  EXPECT_THAT(rows, ElementsAre("1:<b>a</b>\n</size><b>1 point", "2:no comma", "3:\ufffd\ufffd\n2 point",
                                "4:split\n4 point", "5:xxxxxxxxxxxxxxxx…\n99999999999999999999… point"));
  const int generation = runtime().fonts().generation();
  game.run(5);
  // A generation that rises while nothing changes would mean that the glyphs do not fit together
  // and keep pushing each other out.
  EXPECT_EQ(runtime().fonts().generation(), generation) << "the glyphs are drawn anew in every frame";
}

}  // namespace
}  // namespace pelka
