#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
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
  }

  /// Times the two reads of one visit to the camp. TLS is left out, since it would hide any growth.
  Seconds timeReads() {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(table_.ids(server::lookupLength));
    benchmark::DoNotOptimize(table_.entries(server::listLength));
    return std::chrono::steady_clock::now() - start;
  }

 private:
  support::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "ranking.db";
  server::RankingTable table_{file_};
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

}  // namespace
