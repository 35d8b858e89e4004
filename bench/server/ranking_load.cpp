// Loads the ranking server with many players and many writes.
//
// Usage:
//   pelka-ranking-load start [PLAYERS]
//     Times a start of the server on a database of PLAYERS players (1,000,000 by default): until it
//     listens, and until its first acknowledged submission, which waits for the full check.
//   pelka-ranking-load flood [SECONDS] [CLIENTS] [URL]
//     Times lists sent one after another, first alone and then while CLIENTS clients (64 by default) send
//     submissions of new players as fast as they are acknowledged, for SECONDS seconds (5) each. Without
//     URL it starts the server itself; a URL such as https://127.0.0.1:47614 is that of a server or front
//     that runs already; one such as http://127.0.0.1:8080 is a ranking process spoken to in plain HTTP, as a
//     front would, naming each player in X-Real-IP. A connection is kept for as long as the server keeps it.

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using servertest::RawClient;
using Milliseconds = std::chrono::duration<double, std::milli>;

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
}

/// A blocking HTTP/1.1 client that keeps its connection while the server does, and opens another once the
/// server has closed it, over TLS or not.
class Client {
 public:
  Client(std::uint16_t port, bool tls, std::string source)
      : port_(port), tls_(tls), source_(std::move(source)) {}

  /// The status of the reply, or 0 if none came.
  int send(const std::string& request) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool fresh = !connection_;
      if (fresh) {
        connection_.emplace(port_, source_, tls_ ? RawClient::Transport::Tls : RawClient::Transport::Plain);
        const int on = 1;
        setsockopt(connection_->socket(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      }
      if (connection_->valid() && connection_->send(request)) {
        const servertest::Reply reply = connection_->receiveReply();
        if (reply.status != 0) {
          std::string said = reply.header("connection");
          for (char& c : said) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          if (said == "close") connection_.reset();
          return reply.status;
        }
      }
      connection_.reset();
      if (fresh) return 0;  // A new connection that fails is not the server's hang-up of an old one.
    }
    return 0;
  }

 private:
  std::uint16_t port_;
  bool tls_;
  std::string source_;
  std::optional<RawClient> connection_;
};

struct Target {
  std::uint16_t port = 0;
  bool tls = true;

  /// Header lines for a player at `address`: in plain HTTP they name the player, as a front does.
  [[nodiscard]] std::string player(const std::string& address) const {
    return tls ? "" : "X-Real-IP: " + address + "\r\n";
  }
};

std::string post(const std::string& headers, const std::string& id, int score) {
  return servertest::request("POST", "/vbln_data/util.php?1",
                             headers + "Content-Type: application/x-www-form-urlencoded\r\n",
                             fmt::format("k0={}&k1=%E3%83%9A%E3%83%AB%E3%82%AB&k2={}", id, score));
}

/// Lists, one after another, for the time given: the milliseconds that each took, and how many failed.
std::pair<std::vector<double>, int> timeLists(const Target& target, Clock::duration lasting) {
  const std::string address = servertest::loopbackAddress(999);
  Client client(target.port, target.tls, address);
  const std::string list = servertest::request("GET", "/vbln_data/ranking?2", target.player(address));
  std::vector<double> times;
  int failed = 0;
  for (const auto until = Clock::now() + lasting; Clock::now() < until;) {
    const auto start = Clock::now();
    failed += client.send(list) == 200 ? 0 : 1;
    times.push_back(Milliseconds(Clock::now() - start).count());
  }
  return {times, failed};
}

int flood(Clock::duration lasting, int clients, std::optional<Target> given) {
  std::optional<support::RankingServer> embedded;
  if (!given) embedded.emplace();
  const Target target = given ? *given : Target{servertest::portOf(embedded->url()), true};

  const auto [quiet, quietFailed] = timeLists(target, lasting);
  std::atomic<bool> ending = false;
  std::atomic<long> acknowledged = 0;
  std::atomic<long> refused = 0;
  std::vector<std::thread> flooding;
  flooding.reserve(static_cast<std::size_t>(clients));
  for (int number = 0; number < clients; ++number)
    flooding.emplace_back([&, number] {
      // 16 to an address, half of what the server lets one address hold, since a closed connection may still
      // hold its place for a moment.
      const std::string address = servertest::loopbackAddress(number / 16);
      Client client(target.port, target.tls, address);
      for (int round = 0; !ending; ++round) {
        const std::string id = fmt::format("f{:03x}{:04x}", number % 0x1000, round % 0x10000);
        (client.send(post(target.player(address), id, round)) == 200 ? acknowledged : refused) += 1;
      }
    });
  const auto began = Clock::now();
  const auto [busy, busyFailed] = timeLists(target, lasting);
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  ending = true;
  for (std::thread& thread : flooding) thread.join();

  std::printf(
      "lists alone: %zu, p50 %.2f ms, p99 %.2f ms, %d failed\n"
      "beside %d clients that submit: %zu lists, p50 %.2f ms, p99 %.2f ms, %d failed; "
      "%.0f submissions a second acknowledged, %ld not\n",
      quiet.size(), percentile(quiet, 0.5), percentile(quiet, 0.99), quietFailed, clients, busy.size(),
      percentile(busy, 0.5), percentile(busy, 0.99), busyFailed, static_cast<double>(acknowledged) / seconds,
      refused.load());
  return quietFailed + busyFailed == 0 && refused == 0 ? 0 : 1;
}

int start(int players) {
  support::RankingServer server;
  server.stop();
  {
    sqlite3* opened = nullptr;
    sqlite3_open(server.database().c_str(), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    const std::string fill = fmt::format(
        "PRAGMA cache_size = -200000; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
        "< {}) "
        "INSERT INTO players(id, name, score) SELECT printf('%08x', i), 'ペルカ' || (i % 1000), i * 7919 % "
        "264701 "
        "FROM n",
        players);
    if (sqlite3_exec(opened, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::printf("cannot fill the database: %s\n", sqlite3_errmsg(opened));
      return 1;
    }
  }
  for (int round = 0; round < 3; ++round) {
    const auto began = Clock::now();
    server.start();
    const auto listening = Clock::now();
    const int status =
        Client(servertest::portOf(server.url()), true, "127.0.0.1").send(post("", "start000", round));
    const auto written = Clock::now();
    std::printf("%d players: listening after %.0f ms, the first submission acknowledged (%d) after %.0f ms\n",
                players, Milliseconds(listening - began).count(), status,
                Milliseconds(written - began).count());
    server.stop();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // A server may hang up while a request goes out.
  const std::vector<std::string> words(argv + 1, argv + argc);
  const auto number = [&](std::size_t at, int otherwise) {
    return words.size() > at ? std::stoi(words[at]) : otherwise;
  };
  if (!words.empty() && words[0] == "start") return start(number(1, 1'000'000));
  if (!words.empty() && words[0] == "flood") {
    std::optional<Target> given;
    if (words.size() > 3) {
      const bool tls = words[3].starts_with("https://");
      if (!tls && !words[3].starts_with("http://"))
        return std::puts("the URL must be http(s)://127.0.0.1:PORT"), 2;
      given = Target{servertest::portOf(words[3]), tls};
    }
    return flood(std::chrono::seconds(number(1, 5)), number(2, 64), given);
  }
  std::puts("usage: pelka-ranking-load start [PLAYERS] | flood [SECONDS] [CLIENTS] [URL]");
  return 2;
}
