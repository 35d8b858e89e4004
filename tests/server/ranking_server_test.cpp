#include "support/ranking_server.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/desktop/curl_http_client.h"
#include "tests/server/raw_client.h"

namespace {

class RankingServerTest : public testing::Test {
 protected:
  platform::HttpRequest get(const std::string& name) {
    return client.get(server.url() + "/vbln_data/" + name + "?42");
  }
  std::string ids() { return support::await(client, get("ranking2")).text; }
  std::string entries() { return support::await(client, get("ranking")).text; }

  void changeDatabase(const char* sql) {
    sqlite3* database = nullptr;
    sqlite3_open(server.database().c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
  }

  /// Unlike the game's client, this one tells the status and sends whatever it is given.
  httplib::Client rawClient() {
    std::signal(SIGPIPE, SIG_IGN);  // The server may hang up while it writes.
    httplib::Client raw(server.url());
    raw.set_ca_cert_path(server.certificate());
    raw.set_read_timeout(support::patience);
    return raw;
  }
  static int statusOf(const httplib::Result& result) { return result ? result->status : 0; }

  static constexpr const char* submissionPath = "/vbln_data/util.php?7";
  static constexpr const char* formType = "application/x-www-form-urlencoded";

  support::RankingServer server;
  platform::CurlHttpClient client{server.certificate(), support::patience};
};

// Requests go out side by side, so a lookup sent in the same frame may be answered before the submission.
TEST_F(RankingServerTest, ALookupFindsTheScoreOnceItsSubmissionIsAcknowledged) {
  EXPECT_EQ(ids(), "\n");
  EXPECT_EQ(entries(), "\n");

  EXPECT_EQ(
      support::await(client,
                     client.post(server.url() + submissionPath,
                                 {{"k0", "pelka001"}, {"k1", "ペルカ🐟%41"}, {"k2", "9223372036854775807"}}))
          .text,
      "OK");
  EXPECT_EQ(ids(), "pelka001_");
  EXPECT_EQ(entries(), "ペルカ🐟%41,9223372036854775807_");
}

TEST_F(RankingServerTest, RanksTheLatestScoresAndBreaksTiesByArrival) {
  server.submit("zzzzzzzz", "Z", "9");
  server.submit("mmmmmmmm", "M", "100");
  server.submit("aaaaaaaa", "A", "100");
  EXPECT_EQ(entries(), "M,100_A,100_Z,9_");

  server.submit("zzzzzzzz", "Z", "100");
  server.submit("mmmmmmmm", "Renamed", "100");
  EXPECT_EQ(entries(), "Renamed,100_A,100_Z,100_");

  server.submit("mmmmmmmm", "M", "0");
  EXPECT_EQ(entries(), "A,100_Z,100_M,0_");
  EXPECT_EQ(ids(), "aaaaaaaa_zzzzzzzz_mmmmmmmm_");
}

TEST_F(RankingServerTest, LooksUpTheFirst999AndListsTheFirst100) {
  changeDatabase(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)
                    INSERT INTO players(id, name, score) SELECT printf('%08d', i), 'p', i FROM n)");
  std::string expectedIds;
  std::string expectedEntries;
  for (int place = 0; place < 999; ++place) expectedIds += fmt::format("{:08}_", 1200 - place);
  for (int place = 0; place < 100; ++place) expectedEntries += fmt::format("p,{}_", 1200 - place);
  EXPECT_EQ(ids(), expectedIds);
  EXPECT_EQ(entries(), expectedEntries);
}

TEST_F(RankingServerTest, ARefusedRequestChangesNothing) {
  server.submit("aaaaaaaa", "A", "1");
  httplib::Client raw = rawClient();
  for (const char* body :
       {"k0=&k1=&k2=0", "k0=aaaaaaaa&k1=B", "k0=aaaaaaaa&k1=B%2C9_C&k2=2", "k0=aaaaaaaa&k1=B%00&k2=2",
        "k0=aaaaaaaa&k1=B=C&k2=2", "k0=aaaaaaaa&k1=%FF&k2=2", "k0=aaaaaaaa&k1=B&k2=-2"})
    EXPECT_EQ(statusOf(raw.Post(submissionPath, body, formType)), 400) << body;

  const std::string oversized = "k0=aaaaaaaa&k1=B&k2=2&padding=" + std::string(4000, 'x');
  EXPECT_EQ(statusOf(raw.Post(submissionPath, oversized, formType)), 413);
  EXPECT_EQ(statusOf(raw.Get("/vbln_data/util.php?k0=aaaaaaaa&k1=B&k2=2")), 404);

  // These two are cut off unread, so their status may not arrive.
  const auto inChunks = [&](std::size_t, httplib::DataSink& sink) {
    sink.write(oversized.data(), oversized.size());
    sink.done();
    return true;
  };
  EXPECT_NE(statusOf(raw.Post(submissionPath, inChunks, formType)), 200);
  raw.set_compress(true);
  EXPECT_NE(statusOf(raw.Post(submissionPath, oversized, formType)), 200);

  EXPECT_EQ(entries(), "A,1_");
}

TEST_F(RankingServerTest, AFailedWriteIsNotAcknowledged) {
  changeDatabase("CREATE TRIGGER jam BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'jammed'); END");
  EXPECT_EQ(statusOf(rawClient().Post(submissionPath, "k0=aaaaaaaa&k1=A&k2=1", formType)), 500);
  EXPECT_EQ(entries(), "\n");
}

TEST_F(RankingServerTest, AcknowledgedScoresSurviveAKillAndACleanStop) {
  ASSERT_TRUE(server.submit("aaaaaaaa", "A", "2"));
  server.stop(SIGKILL);
  EXPECT_TRUE(support::await(client, get("ranking")).failed);

  server.start();
  ASSERT_TRUE(server.submit("bbbbbbbb", "B", "2"));
  EXPECT_EQ(server.stop(SIGTERM), 0);

  server.start();
  EXPECT_EQ(server.stop(SIGTERM), 0) << "stopped the moment it listens";

  server.start();
  EXPECT_EQ(entries(), "A,2_B,2_");
}

// Writes are committed together, on a thread of each process's own, and two processes share one database.
TEST_F(RankingServerTest, EverySubmissionToTwoProcessesAtOnceIsKept) {
  std::vector<std::string> command = server.command();
  command[2] = "127.0.0.1:0";
  const servertest::LaunchedServer second(command);
  ASSERT_NE(second.port, 0) << second.firstLine;
  const std::uint16_t ports[] = {servertest::portOf(server.url()), second.port};

  constexpr int clients = 8;
  constexpr int each = 25;
  std::vector<std::thread> threads;
  threads.reserve(clients);
  std::atomic<int> acknowledged = 0;
  for (int client = 0; client < clients; ++client)
    threads.emplace_back([&, client] {
      for (int round = 0; round < each; ++round) {
        const std::string form = fmt::format("k0=c{}r{:05}&k1=P&k2={}", client, round, round);
        const auto request = servertest::request("POST", submissionPath, "", form);
        acknowledged += servertest::roundTrip(ports[client % 2], request).status == 200 ? 1 : 0;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(acknowledged, clients * each);

  std::set<std::string> kept;
  const std::string list = ids();
  for (std::size_t start = 0, end = 0; (end = list.find('_', start)) != std::string::npos; start = end + 1)
    kept.insert(list.substr(start, end - start));
  EXPECT_EQ(kept.size(), std::size_t{clients * each});
}

// Submissions that wait together are acknowledged only once their commit is on disk.
TEST_F(RankingServerTest, AKillAmidSubmissionsLosesNoneThatWasAcknowledged) {
  const std::uint16_t port = servertest::portOf(server.url());
  constexpr int clients = 8;
  constexpr int each = 100;  // fewer in all than the lookup's 999
  std::vector<std::vector<std::string>> acknowledged(clients);
  std::atomic<int> sofar = 0;
  std::vector<std::thread> threads;
  threads.reserve(clients);
  for (int client = 0; client < clients; ++client)
    threads.emplace_back([&, client] {
      for (int round = 0; round < each; ++round) {
        const std::string id = fmt::format("k{}r{:05}", client, round);
        const auto request = servertest::request("POST", submissionPath, "", "k0=" + id + "&k1=P&k2=1");
        if (servertest::roundTrip(port, request).status != 200) return;
        acknowledged[client].push_back(id);
        ++sofar;
      }
    });
  EXPECT_TRUE(support::waitUntil([&] { return sofar > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds{200});
  server.stop(SIGKILL);
  for (std::thread& thread : threads) thread.join();

  server.start();
  const std::string list = ids();
  std::size_t count = 0;
  for (const auto& ofClient : acknowledged)
    for (const std::string& id : ofClient) {
      EXPECT_NE(list.find(id + '_'), std::string::npos) << id;
      ++count;
    }
  EXPECT_GT(count, std::size_t{clients}) << "too few were acknowledged before the kill to tell";
}

TEST_F(RankingServerTest, RefusesToStartOnATakenPortOrWithBadOptions) {
  const auto statusWith = [&](const std::vector<std::string>& overrides) {
    std::vector<std::string> command = server.command();
    command.insert(command.end(), overrides.begin(), overrides.end());
    support::ChildProcess second(command);
    return second.readLine().empty() ? second.wait() : 0;
  };
  EXPECT_EQ(statusWith({}), 1);
  EXPECT_EQ(statusWith({"--listen", "127.0.0.1:0", "--key", "missing.pem"}), 1);
  EXPECT_EQ(statusWith({"--listen", "127.0.0.1:0", "--db", server.certificate()}), 1);
  EXPECT_EQ(statusWith({"--listen", "127.0.0.1:65536"}), 2);
  EXPECT_EQ(statusWith({"--listen", ":80"}), 2);
  EXPECT_EQ(statusWith({"--db"}), 2);
  EXPECT_EQ(statusWith({"--listen", "127.0.0.1:0", "--log-level", "loud"}), 2);
}

}  // namespace
