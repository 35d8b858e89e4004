/*
 * Runs the real server and sets clients on it that are slow, idle, too many, endless or malformed,
 * while honest requests must go on succeeding. The fixture starts a server for each test; a test
 * that needs its log, a limit on its files or another environment stops that one and starts the
 * same command again on the same port, so port() and the server's URL still lead to it. Deadlines
 * are judged by the times that the server itself logs, and costs by the memory of its process. The
 * log can be examined only after the server has been stopped.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <numeric>
#include <thread>

#include "platform/desktop/curl_http_client.h"
#include "server/limits.h"
#include "support/ranking_server.h"
#include "tests/server/raw_client.h"
#include "tests/server/siege.h"

namespace {

using namespace std::chrono_literals;
using servertest::request;
using servertest::roundTrip;
using servertest::Siege;

/// Far above what an honest request takes even under the sanitizers, and far below what the server took
/// when a few slow clients could hold it.
constexpr auto honestPatience = 10s;
/// What a busy machine may add to a deadline before the server acts on it.
constexpr auto lateness = 3s;

using Seconds = std::chrono::duration<double>;

/// The real program, saying what it refuses and closes; at Debug, how long each had, by its own clock,
/// which a test's thread that a busy machine holds back cannot make seem late.
class LoggingServer {
 public:
  // The reader thread ends at the first empty string that readLine() gives.
  LoggingServer(std::vector<std::string> command, const std::string& level)
      : launched_(withLevel(std::move(command), level)), reading_([this] {
          // Read all along, since a server that found the pipe full would wait for it.
          for (std::string line; !(line = launched_.process.readLine()).empty();) lines_.push_back(line);
        }) {}

  [[nodiscard]] const servertest::LaunchedServer& launched() const { return launched_; }
  /// Stops it with SIGTERM and returns the exit status; lines() then holds all that it said.
  int stop() {
    // The process has to stop first: the reader goes on for as long as the server may still speak,
    // so joining it earlier would wait for a server that nobody has told to stop.
    const int status = launched_.process.stop(SIGTERM);
    reading_.join();
    return status;
  }
  // Nothing locks the lines while the reader adds to them, so call this only after stop() has
  // joined it.
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  /// The number written right after `words` in each line that holds them and a number after them.
  [[nodiscard]] std::vector<double> numbersAfter(std::string_view words) const {
    // For the words "info: refused " a line that goes on with "8 connections" gives 8. The words
    // must include the space before the number, since from_chars skips none. A line with something
    // else after the words is passed over, and only the first place in a line counts.
    std::vector<double> found;
    for (const std::string& line : lines_) {
      const std::size_t at = line.find(words);
      if (at == std::string::npos) continue;
      double number = 0;
      const char* const start = line.data() + at + words.size();
      if (std::from_chars(start, line.data() + line.size(), number).ec == std::errc{})
        found.push_back(number);
    }
    return found;
  }

 private:
  static std::vector<std::string> withLevel(std::vector<std::string> command, const std::string& level) {
    command.insert(command.end(), {"--log-level", level});
    return command;
  }

  // The order of these members matters: the reader uses the process and the lines from the moment
  // it starts, so both must be there before it.
  servertest::LaunchedServer launched_;
  std::vector<std::string> lines_;
  std::thread reading_;
};

class HostileClientTest : public testing::Test {
 protected:
  [[nodiscard]] std::uint16_t port() const { return servertest::portOf(server.url()); }

  /// The server again on the same port, through a LoggingServer.
  [[nodiscard]] std::unique_ptr<LoggingServer> restartLogging(const std::string& level = "debug") {
    // The old server must let go of the port before the new one can take it.
    server.stop();
    std::vector<std::string> command = server.command();
    // The third argument is the address to listen on; it is set to the old port so that URLs
    // already in use stay right.
    command[2] = "127.0.0.1:" + std::to_string(port());
    return std::make_unique<LoggingServer>(command, level);
  }

  /// Honest reads and submissions through the game's own client, one after another; true if all succeed.
  bool honestRequestsSucceed(int rounds) {
    // Every request gets honestPatience, so one that the server leaves waiting behind the hostile
    // clients counts as failed.
    platform::CurlHttpClient client(server.certificate(), honestPatience);
    bool all = true;
    for (int round = 0; round < rounds; ++round) {
      // Starting at 10 keeps the ids eight characters long for up to 90 rounds.
      const std::string id = "honest" + std::to_string(10 + round);
      const platform::Form form{{"k0", id}, {"k1", "ペルカ"}, {"k2", std::to_string(round)}};
      // The &= does not short-circuit, so the remaining requests are still made after one has
      // failed.
      all &= !support::await(client, client.post(server.url() + "/vbln_data/util.php?1", form)).failed;
      // The id sent just before must already be in the list, so an answer alone is not enough: the
      // submission has to have been stored.
      all &= support::await(client, client.get(server.url() + "/vbln_data/ranking2?2")).text.find(id) !=
             std::string::npos;
      all &= !support::await(client, client.get(server.url() + "/vbln_data/ranking?3")).failed;
    }
    return all;
  }

  support::RankingServer server;
};

TEST_F(HostileClientTest, SlowAndIdleClientsAreCutOffWhileHonestOnesAreServed) {
  const auto logging = restartLogging();
  ASSERT_EQ(logging->launched().port, port()) << logging->launched().firstLine;
  constexpr int idle = 2000;
  constexpr int dripping = 200;
  const Siege siege(port(), {.idle = idle, .dripping = dripping});
  ASSERT_EQ(siege.size(), idle + dripping);
  // The first of them are closed a deadline after they opened, which on a slow machine may be soon.
  ASSERT_GE(siege.stillOpen(), siege.size() * 9 / 10) << "the siege took too long to set up";

  EXPECT_TRUE(honestRequestsSucceed(10));
  // Nobody closes these connections from this side while the siege lasts, so reaching 0 means that
  // the server has cut off every one.
  EXPECT_TRUE(support::waitUntil([&] { return siege.stillOpen() == 0; }));
  EXPECT_EQ(logging->stop(), 0);
  const auto cut = logging->numbersAfter("its request was not whole ");
  EXPECT_GE(cut.size(), siege.size());
  // The check before lets the test go on when it fails, and min_element of an empty list must not
  // be dereferenced.
  ASSERT_FALSE(cut.empty());
  // The shortest and the longest time speak for all: none was cut off early, and none was left
  // much beyond its deadline.
  EXPECT_GE(Seconds(*std::ranges::min_element(cut)), server::requestTime);
  EXPECT_LE(Seconds(*std::ranges::max_element(cut)), server::requestTime + lateness);
}

TEST_F(HostileClientTest, OneAddressHoldsOnlyItsShareOfConnections) {
  const auto logging = restartLogging("info");
  ASSERT_EQ(logging->launched().port, port()) << logging->launched().firstLine;
  constexpr int extra = 8;
  // The share per address is raised to the size of the whole siege, so that all its connections
  // come from one address and eight of them go over the limit.
  const Siege siege(port(), {.idle = server::mostConnectionsPerAddress + extra,
                             .perAddress = static_cast<int>(server::mostConnectionsPerAddress + extra)});
  // Waits for exactly the extra ones to end; the check after it shows that those within the share
  // were left alone.
  ASSERT_TRUE(support::waitUntil([&] { return siege.lifetimes().size() == extra; }));
  EXPECT_EQ(siege.stillOpen(), server::mostConnectionsPerAddress);
  EXPECT_TRUE(honestRequestsSucceed(1));

  // Refused as they came, rather than left to their deadline; and counted, not written one line each.
  EXPECT_EQ(logging->stop(), 0);
  const auto refused = logging->numbersAfter("info: refused ");
  // The lines carry counts, which must add up to all eight refusals, while there must be fewer
  // lines than refusals.
  EXPECT_EQ(std::accumulate(refused.begin(), refused.end(), 0.0), extra);
  EXPECT_LT(refused.size(), extra);
  for (const std::string& line : logging->lines())
    EXPECT_TRUE(line.find("refused a connection") == std::string::npos) << line;
}

TEST_F(HostileClientTest, WhenAllPlacesAreTakenTheLongestWaitingGivesUpItsOwn) {
  // With so few files, the server has room for about a hundred connections.
  server.stop();
  std::vector<std::string> command = server.command();
  command[2] = "127.0.0.1:" + std::to_string(port());
  constexpr rlim_t files = 256;
  // The limit applies to the launched server; this process needs more files for its own side of
  // the siege.
  const servertest::LaunchedServer small(command, [] {
    const rlimit limit{files, files};
    setrlimit(RLIMIT_NOFILE, &limit);
  });
  ASSERT_EQ(small.port, port()) << small.firstLine;

  // Either kind alone is more than the hundred or so places, so the server must close some
  // connections to take others.
  const Siege siege(port(), {.idle = 150, .kept = 150});
  // Once fewer than 128 are open, the server has begun to make room, and the honest requests must
  // find a place among those that remain.
  ASSERT_TRUE(support::waitUntil([&] { return siege.stillOpen() < files / 2; }));
  EXPECT_TRUE(honestRequestsSucceed(3));
}

TEST_F(HostileClientTest, AKeptConnectionIsClosedWhenIdleOrSlowAndLetsTheServerStop) {
  const auto logging = restartLogging();
  ASSERT_EQ(logging->launched().port, port()) << logging->launched().firstLine;
  // Gives a connection that has had one whole reply and is still open, which is where the idle
  // deadline begins to matter.
  const auto kept = [&] {
    auto client = std::make_unique<servertest::RawClient>(port());
    EXPECT_TRUE(client->send(request("GET", "/vbln_data/ranking?1")));
    EXPECT_EQ(client->receiveReply().status, 200);
    return client;
  };
  {
    auto silent = kept();
    auto dripping = kept();
    // The silent client waits on a thread of its own so that both deadlines run at once. The
    // thread is declared after the clients, so it is joined before they go.
    const std::jthread waiting([&] { silent->receiveAll(); });
    // On this thread alone, since a TLS connection cannot be written and read from two. The server sends
    // nothing before the request is whole, so anything to read means that it has hung up.
    for (const char c : request("GET", "/vbln_data/ranking?2")) {
      // Sends a byte at most every half second. A poll that returns 0 has merely timed out, and
      // the dripping goes on; any other result, or a failed send, ends it.
      pollfd hangUp{.fd = dripping->socket(), .events = POLLIN, .revents = 0};
      if (!dripping->send({&c, 1}) || poll(&hangUp, 1, 500) != 0) break;
    }
    // Reads to the end of the connection, so the server has closed this one before the block is
    // left.
    dripping->receiveAll();
  }
  // A stop need not wait for a client that may never speak again.
  const auto held = kept();
  EXPECT_EQ(logging->stop(), 0);

  // The connection held until the stop is logged with words after "idle" instead of a number, so
  // numbersAfter() passes over it and the silent client's is the one that remains.
  const auto idle = logging->numbersAfter(": idle ");
  ASSERT_EQ(idle.size(), 1U);
  EXPECT_GE(Seconds(idle[0]), server::idleTime);
  EXPECT_LE(Seconds(idle[0]), server::idleTime + lateness);
  // The dripping client's second request had begun, so it falls under the deadline for a request
  // and not under the one for idling.
  const auto slow = logging->numbersAfter("its request was not whole ");
  ASSERT_EQ(slow.size(), 1U);
  EXPECT_GE(Seconds(slow[0]), server::requestTime);
  EXPECT_LE(Seconds(slow[0]), server::requestTime + lateness);
  // The held connection was closed by the stop itself, well before its own deadline.
  EXPECT_EQ(
      std::ranges::count_if(logging->lines(),
                            [](const std::string& line) { return line.ends_with(": idle at the stop"); }),
      1);
}

TEST_F(HostileClientTest, APipelineIsAnsweredInOrderUpToItsCapAtLittleCostToOthers) {
  // Requests that come and go would otherwise fill the sanitizer's quarantine of freed memory.
  server.stop();
  std::vector<std::string> command = server.command();
  command[2] = "127.0.0.1:" + std::to_string(port());
  const servertest::LaunchedServer measured(command,
                                            [] { setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1); });
  ASSERT_EQ(measured.port, port()) << measured.firstLine;
  // Taken before the pipelines start, as the measure for what they add.
  const servertest::Memory before = servertest::memoryOfProcessWith(server.database());
  ASSERT_GT(before.resident, 0U);

  // Each request nearly as large as a head may be, so that a server that read ahead would show it.
  const std::string filler = "X-Filler: " + std::string(server::longestHead - 200, 'x') + "\r\n";
  // The two requests get different statuses, so replies that were swapped, lost or repeated would
  // show in the order below.
  const std::string pair =
      request("GET", "/vbln_data/ranking?1", filler) + request("GET", "/nowhere", filler);
  constexpr int clients = 4;
  // Half the cap in pairs fills it, and ten pairs more go beyond: with a cap of 100, 120 requests
  // would be sent and 100 answered.
  constexpr std::size_t pairs = server::mostRequestsPerConnection / 2 + 10;
  std::vector<std::string> received(clients);
  {
    // The threads are joined at the end of this block, so every string in received is complete
    // before it is parsed. Each thread writes to its own string.
    std::vector<std::jthread> pipelines;
    pipelines.reserve(clients);
    for (std::string& replies : received)
      pipelines.emplace_back([&] {
        servertest::RawClient client(port());
        replies = client.pipeline(pair, pairs);
      });
    EXPECT_TRUE(honestRequestsSucceed(3));
  }

  const servertest::Memory after = servertest::memoryOfProcessWith(server.database());
  constexpr std::size_t fewMegabytes = 8 << 20U;
  // 8 << 20 bytes are 8 MiB. The peak is compared rather than what is resident at the end, so
  // memory that was taken and given back counts too.
  EXPECT_LT(after.peak, std::max(before.peak, before.resident + fewMegabytes));
  for (const std::string& raw : received) {
    const auto replies = servertest::parseReplies(raw);
    ASSERT_EQ(replies.size(), server::mostRequestsPerConnection);
    for (std::size_t i = 0; i < replies.size(); ++i) {
      ASSERT_EQ(replies[i].status, i % 2 == 0 ? 200 : 404) << i;
      // The last reply allowed is the one that announces the close; those before it carry no such
      // header.
      ASSERT_EQ(replies[i].header("connection"), i + 1 == replies.size() ? "close" : "") << i;
    }
  }
}

TEST_F(HostileClientTest, EndlessHeadersCostTheServerLittleMemory) {
  const servertest::Memory before = servertest::memoryOfProcessWith(server.database());
  ASSERT_GT(before.resident, 0U);

  constexpr int clients = 8;
  constexpr std::size_t offered = 25 << 20U;  // by each; 200 MB in all
  // A line of 10 + 8192 + 2 = 8204 bytes, so each client would need about 3200 of them to send all
  // that it offers.
  const std::string line = "X-Filler: " + std::string(8192, 'x') + "\r\n";
  std::vector<int> statuses(clients);
  std::vector<std::jthread> sending;
  sending.reserve(statuses.size());
  for (int& status : statuses)
    sending.emplace_back([&] {
      servertest::RawClient client(port());
      // No blank line ever follows, so the head never ends and the server has to decide when it
      // has had enough.
      client.send("GET /vbln_data/ranking HTTP/1.1\r\n");
      // A failed send means that the server has closed the connection, and ends the loop long
      // before everything offered is sent.
      for (std::size_t sent = 0; sent < offered && client.send(line);) sent += line.size();
      status = servertest::parseReply(client.receiveAll()).status;
    });
  // Destroying the jthreads joins them, so the statuses are final from here on.
  sending.clear();

  const servertest::Memory after = servertest::memoryOfProcessWith(server.database());
  constexpr std::size_t fewMegabytes = 8 << 20U;
  EXPECT_LT(after.peak, std::max(before.peak, before.resident + fewMegabytes));
  // Status 0 means that no reply could be read. A server that closes while data is still arriving
  // can reset the connection, and the reset may discard a 431 already sent. The next check
  // therefore asks for only one client that did read it.
  for (const int status : statuses) EXPECT_TRUE(status == 431 || status == 0) << status;
  EXPECT_TRUE(std::ranges::count(statuses, 431) > 0);
}

TEST_F(HostileClientTest, AmbiguousOrOversizedRequestsAreRefused) {
  // The form is 21 bytes long, which is 15 in hexadecimal, and the cases below state that length
  // in various ways.
  const std::string form = "k0=aaaaaaaa&k1=A&k2=1";
  const std::string submission = "POST /vbln_data/util.php?1 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string manyHeaders = [] {
    std::string lines;
    // Counting up to and including the limit makes one line more than is allowed.
    for (std::size_t i = 0; i <= server::mostHeaderLines; ++i) lines += "X-" + std::to_string(i) + ": 1\r\n";
    return lines;
  }();
  const struct {
    std::string request;
    // Neighbouring cases mark where the line is drawn. Two equal Content-Length headers pass and
    // two different ones do not, even with a body that fits the second. A missing Host is accepted
    // in HTTP/1.0 but not in 1.1, an empty one passes, and port 65536 is one beyond the highest.
    // The header with a zero byte is built with its length of 8, since the literal would otherwise
    // end at that byte.
    int status;
  } cases[] = {
      {submission + "Content-Length: 21\r\nContent-Length: 21\r\n\r\n" + form, 200},
      {submission + "Content-Length: 21\r\nContent-Length: 22\r\n\r\n" + form + "&", 400},
      {submission + "Content-Length: 21, 22\r\n\r\n" + form + "&", 400},
      {submission + "Content-Length: 21\r\nTransfer-Encoding: chunked\r\n\r\n" + form, 400},
      {submission + "Transfer-Encoding: chunked\r\n\r\n15\r\n" + form + "\r\n0\r\n\r\n", 411},
      {submission + "Content-Length: 0x15\r\n\r\n" + form, 400},
      {submission + "Content-Length: -21\r\n\r\n" + form, 400},
      {submission + "Content-Length: 2000\r\n\r\n" + form, 413},
      {submission + "Content-Length: 21\r\nContent-Encoding: gzip\r\n\r\n" + form, 415},
      {request("GET", "/vbln_data/ranking?1", "Range: bytes=0-1\r\n"), 400},
      {request("HEAD", "/vbln_data/ranking?1"), 404},
      {request("BREW", "/vbln_data/ranking?1"), 404},
      {request("GET", '/' + std::string(server::longestRequestLine, 'a')), 414},
      {request("GET", "/vbln_data/ranking", "X: " + std::string(server::longestHead, 'a') + "\r\n"), 431},
      {request("GET", "/vbln_data/ranking", manyHeaders), 431},
      {request("GET", "/vbln_data/ranking", "No colon\r\n"), 400},
      {request("GET", "/vbln_data/ranking", "Space : before the colon\r\n"), 400},
      {request("GET", "/vbln_data/ranking", "X: a\r\n folded\r\n"), 400},
      {request("GET", "/vbln_data/ranking", std::string("X: a\0b\r\n", 8)), 400},
      {"GET /vbln_data/ranking HTTP/2\r\n\r\n", 400},
      {"GET /vbln_data/ranking\r\n\r\n", 400},
      {"GET  /vbln_data/ranking HTTP/1.1\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\nHost: a\n\n", 200},
      {request("GET", "/vbln_data/%72anking?1"), 200},
      {"GET /vbln_data/ranking HTTP/1.1\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.0\r\n\r\n", 200},
      {request("GET", "/vbln_data/ranking", "Host: 127.0.0.1\r\n"), 400},
      {"GET /vbln_data/ranking HTTP/1.0\r\nHost: a\r\nHost: a\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a b\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a/b\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost:\r\n\r\n", 200},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: [::1]:47613\r\n\r\n", 200},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: ranking.example:443\r\n\r\n", 200},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: r%41nking.example\r\n\r\n", 200},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: [::1\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: [::1]x\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: [127.0.0.1]\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: ::1\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: ]a[\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a:65536\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a:1:2\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a:+1\r\n\r\n", 400},
      {"GET /vbln_data/ranking HTTP/1.1\r\nHost: a%4\r\n\r\n", 400},
      {request("GET", "https://127.0.0.1/vbln_data/ranking?1"), 200},
      {request("GET", "HTTP://elsewhere.example:80/vbln_data/%72anking"), 200},
      {request("GET", "https://127.0.0.1?1"), 404},
      {request("GET", "https:///vbln_data/ranking"), 400},
      {request("GET", "ftp://127.0.0.1/vbln_data/ranking"), 404},
  };
  // Some of these requests are as long as the server's limits, so a failure shows just the first
  // 200 characters.
  for (const auto& [text, status] : cases)
    EXPECT_EQ(roundTrip(port(), text).status, status) << text.substr(0, 200);
}

TEST_F(HostileClientTest, AnAbsoluteTargetIsAnsweredAsItsPath) {
  // The submission itself uses an absolute target, and it has to be stored first so that the lists
  // read below have something in them.
  const std::string submission =
      "POST https://ranking.example/vbln_data/util.php?1 HTTP/1.1\r\nHost: a\r\n"
      "Content-Length: 21\r\n\r\nk0=aaaaaaaa&k1=A&k2=1";
  EXPECT_EQ(roundTrip(port(), submission).body, "OK");
  for (const std::string path : {"/vbln_data/ranking?1", "/vbln_data/ranking2?2"}) {
    // The plain path is the measure: the absolute form must give the same status and the same
    // body.
    const servertest::Reply origin = roundTrip(port(), request("GET", path));
    const servertest::Reply absolute = roundTrip(port(), request("GET", "https://ranking.example" + path));
    EXPECT_EQ(origin.status, 200) << path;
    EXPECT_EQ(absolute.status, origin.status) << path;
    EXPECT_EQ(absolute.body, origin.body) << path;
    // Two empty lists would also be equal; this makes sure that the bodies compared hold an entry.
    EXPECT_NE(origin.body, "\n") << path;
  }
}

}  // namespace
