#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include <poll.h>

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>

#include "server/ranking_table.h"
#include "server/routes.h"
#include "tests/support/temp_folder.h"

namespace {

using Seconds = std::chrono::duration<double>;

/// A ranking on disk with scattered scores, many of them tied.
class FilledRanking {
 public:
  explicit FilledRanking(int players) {
    table_.open(std::chrono::milliseconds{0}, [] {});
    // In one statement: a submission each would wait for the disk a million times.
    const std::string fill =
        "PRAGMA cache_size = -200000; WITH RECURSIVE n(i) AS "
        "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(players) +
        ") "
        "INSERT INTO players(id, name, score) "
        "SELECT printf('%08x', i), 'ペルカ' || (i % 1000), i * 7919 % 264701 FROM n";
    sqlite3* opened = nullptr;
    sqlite3_open(file_.c_str(), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    if (sqlite3_exec(opened, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(opened));
    sqlite3_open(file_.c_str(), &opened);
    changer_.reset(opened);
    sqlite3_exec(opened, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  }

  server::RankingTable& table() { return table_; }

  /// Times the two reads of one visit to the camp. TLS is left out, since it would hide any growth. A commit
  /// comes first, untimed, so that the table reads the lists from the database, not the texts it keeps.
  Seconds timeReads() {
    if (sqlite3_exec(changer_.get(), "UPDATE players SET score = score WHERE arrival = 1", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(changer_.get()));
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(table_.ids(server::lookupLength));
    benchmark::DoNotOptimize(table_.entries(server::listLength));
    return std::chrono::steady_clock::now() - start;
  }

 private:
  support::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "ranking.db";
  server::RankingTable table_{file_};
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> changer_{nullptr, sqlite3_close};
};

/// The time shown is that with 1,000,000 players; `vs_1000` divides it by that with 1,000, and is to stay
/// below 2.
void rankingRead(benchmark::State& state) {
  FilledRanking few(1'000);
  FilledRanking many(1'000'000);
  Seconds withFew{};
  Seconds withMany{};
  for ([[maybe_unused]] auto round : state) {
    withFew += few.timeReads();
    const Seconds taken = many.timeReads();
    withMany += taken;
    state.SetIterationTime(taken.count());
  }
  state.counters["vs_1000"] = withMany / withFew;
}
// A fixed count, so that the tables are filled only once.
BENCHMARK(rankingRead)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

/// Acknowledged submissions a second, each on disk, while `range(0)` of them wait at once, as that many
/// clients would keep them waiting; the writer commits those that wait together.
void rankingWrite(benchmark::State& state) {
  FilledRanking ranking(1'000);
  server::RankingTable& table = ranking.table();
  const auto waitingAtOnce = static_cast<std::size_t>(state.range(0));
  std::deque<server::RankingTable::Ticket> waiting;
  int player = 0;
  std::int64_t failed = 0;
  for ([[maybe_unused]] auto round : state) {
    while (waiting.size() < waitingAtOnce) {
      // New players, so that each lands in the table and its index as a new row would.
      const std::string id = fmt::format("w{:07x}", player++ % 0x10000000);
      waiting.push_back(table.submit({.id = id, .name = "ペルカ", .score = player}));
    }
    while (waiting.front()->load() == server::RankingTable::Outcome::Waiting) {
      pollfd wake{.fd = table.wakeDescriptor(), .events = POLLIN, .revents = 0};
      poll(&wake, 1, -1);
      table.clearWake();
    }
    failed += waiting.front()->load() == server::RankingTable::Outcome::Failed ? 1 : 0;
    waiting.pop_front();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(rankingWrite)->Arg(1)->Arg(16)->Arg(128)->Arg(512)->UseRealTime()->MinTime(2);

}  // namespace
