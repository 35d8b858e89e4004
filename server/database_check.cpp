/*
 * Decides whether a database may be used, and throws DatabaseRefused with advice for the operator
 * if not. checkLog() works on the files alone and belongs before the database is opened, since
 * opening can already discard a damaged log; the other two checks need an open connection.
 */
#include "server/database_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "server/database_log.h"

namespace server {
namespace {

bool damaged(int result) { return result == SQLITE_CORRUPT || result == SQLITE_NOTADB; }

}  // namespace

// Damage overrides `what` and adds the recovery command. A locked file instead gives "cannot be
// written (database is locked); it is left as it is".
DatabaseRefused::DatabaseRefused(const std::filesystem::path& file, int result, const std::string& what,
                                 const std::string& reason)
    : std::runtime_error("the database " + file.string() + ' ' + (damaged(result) ? "is damaged" : what) +
                         " (" + reason + "); it is left as it is" +
                         (damaged(result) ? ", and `" + recoveryCommand(file) +
                                                "` keeps it aside and recovers what can be read"
                                          : "")) {}

std::string recoveryCommand(const std::filesystem::path& file) {
  return "pelka-ranking --db " + file.string() + " --recover";
}

void checkLog(const std::filesystem::path& file) {
  // Another process that shares the file may commit, or start the log afresh over the frames of the last
  // generation, while it is read; then its index or the log's salts change, and the log is read again.
  const auto state = [&] {
    const std::optional<LogIndex> index = readLogIndex(file.string() + "-shm");
    return std::tuple(LogReader(file.string() + "-wal").salts(), index.has_value(),
                      index ? index->committed : 0, index ? index->salts : Salts{});
  };
  constexpr int mostReadings = 5;
  std::optional<std::string> damage;
  for (int reading = 0; reading < mostReadings; ++reading) {
    const auto before = state();
    damage = judgeLog(file).damage;
    // A sound reading ends the loop at once, while damage counts only if nothing changed during
    // the reading. If the files still change at the fifth reading, its damage stands and the
    // database is refused.
    if (!damage || state() == before) break;
  }
  if (damage) throw DatabaseRefused(file, SQLITE_CORRUPT, "is damaged", *damage);
}

void expectWritable(sqlite3* database, const std::filesystem::path& file) {
  // A plain BEGIN would put off the lock until the first write and so prove nothing.
  const int result = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw DatabaseRefused(file, result, "cannot be written", sqlite3_errmsg(database));
  sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void expectSound(sqlite3* database, const std::filesystem::path& file) {
  sqlite3_stmt* prepared = nullptr;
  int result = sqlite3_prepare_v2(database, "PRAGMA integrity_check(1)", -1, &prepared, nullptr);
  // Owned before the result is tested, so that the throws below finalize it too; finalizing null
  // does nothing.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
  if (result == SQLITE_OK) result = sqlite3_step(prepared);
  if (result != SQLITE_ROW) throw DatabaseRefused(file, result, "cannot be read", sqlite3_errmsg(database));
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
  std::string said = verdict != nullptr ? verdict : "no verdict";
  if (said == "ok") return;
  std::ranges::replace(said, '\n', ' ');
  // The check reports damage as a row of text, not as an error code, so the code is given here to
  // bring the recovery advice into the message.
  throw DatabaseRefused(file, SQLITE_CORRUPT, "is damaged", said);
}

}  // namespace server
