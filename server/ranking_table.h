#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/file_descriptor.h"
#include "server/submission.h"

namespace server {

/// Makes the ranking's table, in WAL mode, where it is not there yet. Its index holds every column, so a read
/// walks its first rows and costs the same for any number of players.
inline constexpr const char* rankingSchema = R"(
  PRAGMA journal_mode = WAL;
  CREATE TABLE IF NOT EXISTS players(
    arrival INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, score INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS rank_order ON players(score DESC, arrival, id, name);
)";

/// One row per player, ranked by score; of equal scores, the one that was reached first leads.
///
/// Reads are made on the calling thread, and writes on a thread of the table's own, which commits all the
/// submissions that wait for it together, so that one sync of the disk serves them all. Before its first
/// write that thread reads the whole database for damage; meanwhile reads are served, and writes wait.
/// Several processes may share one database. The texts of the lists are kept, and read again only once the
/// database has changed, by this process or another.
class RankingTable {
 public:
  enum class Outcome { Waiting, Written, Failed };
  /// A submission's outcome, which the writing thread sets once it is on disk or has failed.
  using Ticket = std::shared_ptr<const std::atomic<Outcome>>;

  /// Opens nothing yet.
  explicit RankingTable(std::filesystem::path file);
  /// Writes what is queued, unless the database was refused. A full check under way is cut short, and
  /// counts as failed.
  ~RankingTable();
  RankingTable(const RankingTable&) = delete;
  RankingTable& operator=(const RankingTable&) = delete;

  /// Checks what can be checked at once, makes the database if it is not there, and starts the writing
  /// thread; then gives its full check up to `patience` to end. Throws std::runtime_error, saying why, for
  /// a database that is damaged or cannot be written, and leaves it as it is, with no new file beside it. If
  /// the full check fails later, `refused` is called on the writing thread, and failure() tells why.
  void open(std::chrono::milliseconds patience, std::function<void()> refused);
  /// Why the full check refused the database, once it has.
  [[nodiscard]] std::optional<std::string> failure() const;

  /// Queues the player's name and score to replace the ones before.
  Ticket submit(Submission submission);
  /// Readable once a ticket has changed; read it to wait again. Valid from the start.
  [[nodiscard]] int wakeDescriptor() const { return wake_.get(); }
  /// Empties the wake descriptor.
  void clearWake() const;

  /// "id_" for each of the best `count` players, as of this call. Throws std::runtime_error if it fails.
  /// Like entries(), it is called on one thread only.
  [[nodiscard]] std::string ids(int count);
  /// "name,score_" for each of the best `count` players, as of this call. Throws std::runtime_error if it
  /// fails.
  [[nodiscard]] std::string entries(int count);

 private:
  using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
  enum class Check { Running, Passed, Failed };
  /// A list's text, and the database's version that it was read at.
  struct Kept {
    std::optional<std::int64_t> version;
    int count = 0;
    std::string text;
  };
  struct Queued {
    Submission submission;
    std::shared_ptr<std::atomic<Outcome>> outcome;
  };

  void write(bool checkFirst);
  void commit(sqlite3* database, sqlite3_stmt* upsert, std::vector<Queued>& batch);
  void settle(std::vector<Queued>& batch, Outcome outcome);
  const std::string& keep(Kept& kept, const char* query, int count);
  std::int64_t version();
  std::string joinRows(const char* query, int count);
  /// A connection to the file that folds nothing into it when it closes, and waits for other processes'
  /// locks. Throws DatabaseRefused if the file cannot be opened.
  [[nodiscard]] Database connect(int flags) const;
  void removeSidesMadeHere();

  std::filesystem::path file_;
  Database reader_{nullptr, sqlite3_close};
  Statement version_{nullptr, sqlite3_finalize};  ///< Of reader_, and finalized before it closes.
  Kept ids_;
  Kept entries_;
  FileDescriptor wake_;
  bool madeLog_ = false;  ///< Whether this process made the files beside the database.
  bool madeIndex_ = false;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Queued> queue_;
  bool ending_ = false;
  Check check_ = Check::Running;
  std::string failure_;
  std::function<void()> refused_;
  sqlite3* checking_ = nullptr;  ///< The writer's connection while its full check runs.
  std::thread writer_;
};

}  // namespace server
