// Starts the ranking server beside this program, lets 2,000 idle and 200 dripping connections hold it, and
// meanwhile times submissions, rank lookups and lists sent one after another through the game's own client.
// Usage: pelka-ranking-siege [WAVES]. Each wave is a fresh siege, for as long as the server keeps it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/curl_http_client.h"
#include "server/limits.h"
#include "support/ranking_server.h"
#include "tests/server/siege.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int idle = 2000;
constexpr int dripping = 200;
constexpr int addressesPerWave = 200;
/// Honest requests stop this long before the server is due to drop the siege.
constexpr auto margin = std::chrono::milliseconds{500};

double percentile(std::vector<double> sorted, double share) {
  std::ranges::sort(sorted);
  const auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(sorted.size() - 1)));
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  const int waves = argc > 1 ? std::stoi(argv[1]) : 5;
  support::RankingServer server;
  platform::CurlHttpClient client(server.certificate(), std::chrono::seconds{5});  // as the game waits
  std::vector<double> times;
  int failed = 0;
  int held = 0;
  for (int wave = 0; wave < waves; ++wave) {
    const auto began = Clock::now();
    const servertest::Siege siege(
        servertest::portOf(server.url()),
        {.idle = idle, .dripping = dripping, .firstAddress = wave * addressesPerWave});
    held = std::max(held, static_cast<int>(siege.stillOpen()));
    const auto until = began + server::requestTime - margin;
    for (int round = 0; Clock::now() < until; ++round) {
      const std::string id = "siege" + std::to_string(100 + round % 900);
      const platform::Form form{{"k0", id}, {"k1", "ペルカ"}, {"k2", std::to_string(round)}};
      // Each goes out only once the one before it is answered, so that each is timed alone.
      const std::array<std::function<platform::HttpRequest()>, 3> requests{
          [&] { return client.post(server.url() + "/vbln_data/util.php?1", form); },
          [&] { return client.get(server.url() + "/vbln_data/ranking2?2"); },
          [&] { return client.get(server.url() + "/vbln_data/ranking?3"); }};
      for (const auto& send : requests) {
        const auto start = Clock::now();
        const platform::HttpReply reply = support::await(client, send());
        times.push_back(Milliseconds(Clock::now() - start).count());
        failed += reply.failed ? 1 : 0;
      }
    }
  }
  if (times.empty()) {
    std::printf("no request was timed in %d waves\n", waves);
    return 1;
  }
  std::printf(
      "%zu requests in %d waves, each under %d of %d held connections: median %.1f ms, p99 %.1f ms, "
      "slowest %.1f ms, %d failed\n",
      times.size(), waves, held, idle + dripping, percentile(times, 0.5), percentile(times, 0.99),
      *std::ranges::max_element(times), failed);
  return failed == 0 ? 0 : 1;
}
