/*
 * Starts the ranking program as a child process without TLS and talks to it over raw sockets in
 * the part of the front, naming a player in X-Real-IP. The first line the program prints tells
 * whether it listens and where. Servers started by one test share its database file, which lets
 * two processes be compared. One test uses a TLS server instead, as the contrast in which the
 * header must count for nothing.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "server/limits.h"
#include "support/ranking_server.h"
#include "support/temp_folder.h"
#include "tests/server/raw_client.h"

namespace {

using servertest::RawClient;
using servertest::request;

constexpr auto plain = RawClient::Transport::Plain;

/// The ranking program behind a front, in plain HTTP, at `address`.
class PlainListenerTest : public testing::Test {
 protected:
  [[nodiscard]] std::vector<std::string> command(const std::string& address) const {
    return {PELKA_RANKING_PROGRAM, "--plain", "--listen", address, "--db", folder / "ranking.db"};
  }
  /// A request that the front passes on for the player at `player`.
  static std::string forPlayer(const std::string& player, std::string_view target = "/vbln_data/ranking?1") {
    return request("GET", target, "X-Real-IP: " + player + "\r\n");
  }

  support::TempFolder folder;
};

TEST_F(PlainListenerTest, TakesThePlayerFromTheOneAddressThatTheFrontNames) {
  const servertest::LaunchedServer server(command("127.0.0.1:0"));
  ASSERT_NE(server.port, 0) << server.firstLine;
  EXPECT_TRUE(server.firstLine.starts_with("listening on http://127.0.0.1:")) << server.firstLine;
  // One bare address, named once, is accepted; the case of the header's name and the space after
  // the colon do not matter. A port, brackets, a zone, a list or a host name is refused rather
  // than trimmed to something usable, and so is a missing header.
  const struct {
    std::string headers;
    int status;
  } cases[] = {
      {"X-Real-IP: 203.0.113.7\r\n", 200},
      {"x-real-ip:2001:db8::1\r\n", 200},
      {"X-Real-IP: ::ffff:203.0.113.7\r\n", 200},
      {"", 400},
      {"X-Real-IP: 203.0.113.7\r\nX-Real-IP: 203.0.113.8\r\n", 400},
      {"X-Real-IP: 203.0.113.7, 203.0.113.8\r\n", 400},
      {"X-Real-IP: 203.0.113.7:443\r\n", 400},
      {"X-Real-IP: [2001:db8::1]\r\n", 400},
      {"X-Real-IP: fe80::1%lo\r\n", 400},
      {"X-Real-IP: player.example\r\n", 400},
      {"X-Real-IP: 203.0.113\r\n", 400},
      {"X-Real-IP:\r\n", 400},
  };
  for (const auto& [headers, status] : cases)
    EXPECT_EQ(
        servertest::roundTrip(server.port, request("GET", "/vbln_data/ranking?1", headers), plain).status,
        status)
        << headers;
}

TEST_F(PlainListenerTest, EachPlayerHoldsOnlyItsShareOfRequestsWhileTheFrontHoldsMore) {
  const servertest::LaunchedServer server(command("127.0.0.1:0"));
  ASSERT_NE(server.port, 0) << server.firstLine;
  // Submissions whose bodies are still to come, from one player, all through the front's one address.
  std::vector<RawClient> held;
  for (std::size_t i = 0; i < server::mostConnectionsPerAddress; ++i) {
    held.emplace_back(server.port, "127.0.0.1", plain);
    // The announced 21 bytes never follow, so each request stays open and keeps its place.
    ASSERT_TRUE(
        held.back().send("POST /vbln_data/util.php?1 HTTP/1.1\r\nHost: a\r\nX-Real-IP: "
                         "198.51.100.1\r\nContent-Length: 21\r\n\r\n"));
  }
  // Polled, because a send that has returned does not mean that the server has counted the request
  // yet; until it has them all, the probe may still get a 200.
  EXPECT_TRUE(support::waitUntil(
      [&] { return servertest::roundTrip(server.port, forPlayer("198.51.100.1"), plain).status == 429; }));
  EXPECT_EQ(servertest::roundTrip(server.port, forPlayer("198.51.100.2"), plain).status, 200);
  // An IPv6 player is one household by its /64.
  for (std::size_t i = 0; i < server::mostConnectionsPerAddress; ++i) {
    held.emplace_back(server.port, "127.0.0.1", plain);
    held.back().send("POST /vbln_data/util.php?1 HTTP/1.1\r\nHost: a\r\nX-Real-IP: 2001:db8:0:7::" +
                     std::to_string(i + 1) + "\r\nContent-Length: 21\r\n\r\n");
  }
  EXPECT_TRUE(support::waitUntil([&] {
    // An address that holds nothing itself and shares only its first 64 bits with those that do.
    return servertest::roundTrip(server.port, forPlayer("2001:db8:0:7:ffff::1"), plain).status == 429;
  }));
  EXPECT_EQ(servertest::roundTrip(server.port, forPlayer("2001:db8:0:8::1"), plain).status, 200);
}

TEST_F(PlainListenerTest, AClientOverTlsIsCountedUnderItsOwnAddressWhateverItClaims) {
  const support::RankingServer tls;
  const std::uint16_t port = servertest::portOf(tls.url());
  const std::string source = servertest::loopbackAddress(500);
  const auto served = [&](RawClient& client, const std::string& player) {
    return client.valid() && client.send(forPlayer(player)) && client.receiveReply().status == 200;
  };
  // Each kept after its request, which names a player of its own.
  std::vector<std::unique_ptr<RawClient>> claiming;
  for (std::size_t i = 0; i < server::mostConnectionsPerAddress; ++i) {
    // Asked in turn, so the first connection has been idle longest when the one beyond the limit
    // arrives.
    claiming.push_back(std::make_unique<RawClient>(port, source));
    ASSERT_TRUE(served(*claiming.back(), "203.0.113." + std::to_string(i + 1))) << i;
  }
  // The address has no place left but those it holds, so the one that has been idle longest makes room.
  RawClient beyond(port, source);
  EXPECT_TRUE(served(beyond, "198.51.100.9"));
  // Had the server counted by the header, each player would hold one connection and the first
  // would still be open.
  EXPECT_FALSE(served(*claiming.front(), "203.0.113.1"));
  EXPECT_TRUE(served(*claiming.back(), "203.0.113.32"));
}

TEST_F(PlainListenerTest, EachProcessOnOneDatabaseListsWhatAnotherHasAcknowledged) {
  // One after another, as the front starts them, since each checks the database before it listens.
  const servertest::LaunchedServer first(command("127.0.0.1:0"));
  ASSERT_NE(first.port, 0) << first.firstLine;
  const servertest::LaunchedServer second(command("127.0.0.1:0"));
  ASSERT_NE(second.port, 0) << second.firstLine;
  // Kept connections, as the front's, so that each process reads with the same connection every time.
  RawClient toFirst(first.port, "127.0.0.1", plain);
  RawClient toSecond(second.port, "127.0.0.1", plain);
  const auto ask = [](RawClient& client, std::string_view target) {
    EXPECT_TRUE(client.send(forPlayer("198.51.100.1", target)));
    return client.receiveReply().body;
  };
  std::string ids;
  std::string entries;
  for (int round = 0; round < 6; ++round) {
    // Both processes take turns at writing, so each is checked as the reader of the other's
    // submissions as well as of its own.
    RawClient& writer = round % 2 == 0 ? toFirst : toSecond;
    // Reading first gives both connections a view of the old list, which a process that held on to
    // it would repeat after the submission.
    for (RawClient* reader : {&toFirst, &toSecond}) {
      // Each has just read the list as it was before the submission.
      EXPECT_EQ(ask(*reader, "/vbln_data/ranking?1"), entries.empty() ? "\n" : entries) << round;
      EXPECT_EQ(ask(*reader, "/vbln_data/ranking2?1"), ids.empty() ? "\n" : ids) << round;
    }
    const std::string id = fmt::format("pelka{:03}", round);
    // Falling scores put each new entry last, so the expected lists grow by appending: after round
    // 1 they are P0,100_P1,99_ and pelka000_pelka001_.
    const int score = 100 - round;
    ASSERT_TRUE(writer.send(request("POST", "/vbln_data/util.php?1",
                                    "X-Real-IP: 198.51.100.1\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n",
                                    fmt::format("k0={}&k1=P{}&k2={}", id, round, score))));
    ASSERT_EQ(writer.receiveReply().body, "OK") << round;
    ids += fmt::format("{}_", id);
    entries += fmt::format("P{},{}_", round, score);
    for (RawClient* reader : {&toFirst, &toSecond}) {
      EXPECT_EQ(ask(*reader, "/vbln_data/ranking?1"), entries) << round;
      EXPECT_EQ(ask(*reader, "/vbln_data/ranking2?1"), ids) << round;
    }
  }
}

TEST_F(PlainListenerTest, ListensOnAUnixSocketForItsOwnerAndGroupAlone) {
  const std::string path = folder / "ranking.sock";
  {
    // Left behind by a server that is gone.
    const server::FileDescriptor stale(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    path.copy(std::data(address.sun_path), path.size());
    // Closing the descriptor at the end of the block leaves the bound file in place, so the server
    // finds a path that exists with nobody listening on it.
    ASSERT_EQ(bind(stale.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  servertest::LaunchedServer server(command("unix:" + path));
  ASSERT_EQ(server.firstLine, "listening on unix:" + path);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777U, 0660U);

  RawClient client(path);
  ASSERT_TRUE(client.valid());
  client.send(forPlayer("203.0.113.7"));
  EXPECT_EQ(client.receiveReply().status, 200);

  // The path now belongs to a live server, so a second one must give up with status 1 and leave
  // the socket to the first, whereas the leftover file above did not keep the first from starting.
  servertest::LaunchedServer second(command("unix:" + path));
  EXPECT_FALSE(second.started()) << second.firstLine;
  EXPECT_EQ(second.process.wait(), 1);
  RawClient stillServed(path);
  stillServed.send(forPlayer("203.0.113.7"));
  EXPECT_EQ(stillServed.receiveReply().status, 200);

  EXPECT_EQ(server.process.stop(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PlainListenerTest, NeverListensBeyondThisHost) {
  // A server that came up is ended with SIGTERM and yields 0 if it stops in order; one that
  // refused its options has ended by itself and yields its own status, 2.
  const auto exitStatus = [&](std::vector<std::string> words) {
    words.insert(words.begin(), PELKA_RANKING_PROGRAM);
    words.insert(words.end(), {"--db", folder / "ranking.db"});
    servertest::LaunchedServer server(words);
    return server.started() ? server.process.stop(SIGTERM) : server.process.wait();
  };
  for (const std::string address :
       {"0.0.0.0:0", "[::]:0", "192.0.2.1:0", "localhost:0", "[::ffff:127.0.0.1]:0", "128.0.0.1:0"})
    EXPECT_EQ(exitStatus({"--plain", "--listen", address}), 2) << address;
  // Certificates belong to TLS and a Unix socket to plain HTTP, so either mixture is a usage
  // error.
  EXPECT_EQ(exitStatus({"--plain", "--cert", "cert.pem", "--key", "key.pem"}), 2);
  EXPECT_EQ(exitStatus({"--listen", "unix:" + (folder / "tls.sock").string(), "--cert", "c", "--key", "k"}),
            2);
  for (const std::string address : {"127.0.0.2:0", "[::1]:0"})
    EXPECT_EQ(exitStatus({"--plain", "--listen", address}), 0) << address;
}

}  // namespace
