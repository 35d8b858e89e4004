#include "server/ranking_table.h"

#include <stdexcept>

namespace server {
namespace {

constexpr int lockWaitMilliseconds = 2000;

// The index holds every column, so a read walks its first rows and costs the same for any number of players.
constexpr const char* schema = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = FULL;
  CREATE TABLE IF NOT EXISTS players(
    arrival INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, score INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS rank_order ON players(score DESC, arrival, id, name);
)";

// The game submits at every visit to the camp, so an unchanged score must keep its place among its equals.
constexpr const char* upsert = R"(
  INSERT INTO players(id, name, score) VALUES(?, ?, ?)
  ON CONFLICT(id) DO UPDATE SET
    name = excluded.name,
    score = excluded.score,
    arrival = iif(score = excluded.score, arrival, (SELECT max(arrival) + 1 FROM players))
)";

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

RankingTable::RankingTable(const std::filesystem::path& file) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(file.c_str(), &opened);
  database_.reset(opened);
  expect(result);
  expect(sqlite3_busy_timeout(database_.get(), lockWaitMilliseconds));
  expect(sqlite3_exec(database_.get(), schema, nullptr, nullptr, nullptr));
}

void RankingTable::submit(const Submission& submission) {
  const std::scoped_lock lock(mutex_);
  const Statement statement = prepare(upsert);
  expect(bindText(statement.get(), 1, submission.id));
  expect(bindText(statement.get(), 2, submission.name));
  expect(sqlite3_bind_int64(statement.get(), 3, submission.score));
  expect(sqlite3_step(statement.get()), SQLITE_DONE);
}

std::string RankingTable::ids(int count) {
  return joinRows("SELECT id FROM players ORDER BY score DESC, arrival LIMIT ?", count);
}

std::string RankingTable::entries(int count) {
  return joinRows("SELECT name || ',' || score FROM players ORDER BY score DESC, arrival LIMIT ?", count);
}

std::string RankingTable::joinRows(const char* query, int count) {
  const std::scoped_lock lock(mutex_);
  const Statement statement = prepare(query);
  expect(sqlite3_bind_int(statement.get(), 1, count));
  std::string text;
  int result = sqlite3_step(statement.get());
  for (; result == SQLITE_ROW; result = sqlite3_step(statement.get())) {
    const auto* row = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    text.append(row, row + sqlite3_column_bytes(statement.get(), 0));
    text += '_';
  }
  expect(result, SQLITE_DONE);
  return text;
}

RankingTable::Statement RankingTable::prepare(const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  expect(sqlite3_prepare_v2(database_.get(), sql, -1, &prepared, nullptr));
  return {prepared, sqlite3_finalize};
}

void RankingTable::expect(int result, int wanted) {
  if (result != wanted) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(database_.get()));
}

}  // namespace server
