// Starts the ranking server beside this program, opens 8,192 TLS connections at once from many loopback
// addresses, each sending a request with a 16 KiB head and keeping its connection, then closes them all, and
// tells the server's resident memory before, at its peak, and a while after the last one closed.
// Usage: pelka-ranking-memory [CONNECTIONS] [SECONDS AFTER]

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/limits.h"
#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

constexpr int threads = 16;
constexpr double megabyte = 1 << 20U;

}  // namespace

int main(int argc, char** argv) {
  const int connections = argc > 1 ? std::stoi(argv[1]) : 8192;
  const int secondsAfter = argc > 2 ? std::stoi(argv[2]) : 30;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  support::RankingServer server;
  const std::uint16_t port = servertest::portOf(server.url());
  const std::string filler = "X-Filler: " + std::string(server::longestHead - 200, 'x') + "\r\n";
  const std::string request = servertest::request("GET", "/vbln_data/ranking?1", filler);
  const servertest::Memory before = servertest::memoryOfProcessWith(server.database());

  std::vector<std::unique_ptr<servertest::RawClient>> held(static_cast<std::size_t>(connections));
  std::atomic<int> answered = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> opening;
    opening.reserve(static_cast<std::size_t>(threads));
    for (int thread = 0; thread < threads; ++thread)
      opening.emplace_back([&, thread] {
        for (int i = thread; i < connections; i += threads) {
          const auto source =
              servertest::loopbackAddress(i / static_cast<int>(server::mostConnectionsPerAddress));
          auto client = std::make_unique<servertest::RawClient>(port, source);
          if (client->valid() && client->send(request) && client->receiveReply().status == 200) ++answered;
          held[static_cast<std::size_t>(i)] = std::move(client);
        }
      });
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const servertest::Memory loaded = servertest::memoryOfProcessWith(server.database());
  held.clear();
  std::this_thread::sleep_for(std::chrono::seconds{secondsAfter});
  const servertest::Memory after = servertest::memoryOfProcessWith(server.database());
  std::printf(
      "%d of %d connections answered in %.1f s; resident %.0f MB before, %.0f MB at the peak, %.0f MB %d s "
      "after the last closed\n",
      answered.load(), connections, took, before.resident / megabyte, loaded.peak / megabyte,
      after.resident / megabyte, secondsAfter);
  return answered == connections ? 0 : 1;
}
