#include "server/ranking_table.h"

#include <sys/eventfd.h>

#include <iostream>
#include <stdexcept>

#include "server/database_check.h"
#include "server/lock_wait.h"

namespace server {
namespace {

namespace fs = std::filesystem;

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

/// Throws std::runtime_error with what SQLite says went wrong, unless `result` is `wanted`.
void expect(sqlite3* database, int result, int wanted = SQLITE_OK) {
  if (result != wanted) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(database));
}

void report(sqlite3* database) {
  std::cerr << std::string("pelka-ranking: database: ") + sqlite3_errmsg(database) + '\n';
}

bool present(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

}  // namespace

RankingTable::RankingTable(std::filesystem::path file)
    : file_(std::move(file)), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (!wake_.valid()) throw std::runtime_error("cannot make an event descriptor");
}

RankingTable::~RankingTable() {
  // The writer closes last, so that it folds the log into the file when no other process has it open.
  version_.reset();
  reader_.reset();
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
    // A stop need not wait for seconds of checking.
    if (checking_ != nullptr) sqlite3_interrupt(checking_);
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (check_ == Check::Failed) removeSidesMadeHere();
}

void RankingTable::open(std::chrono::milliseconds patience, std::function<void()> refused) {
  // A log beside a missing file is checked too: SQLite would make the file and delete the log.
  checkLog(file_);
  const bool existed = present(file_);
  if (existed) {
    madeLog_ = !present(file_.string() + "-wal");
    madeIndex_ = !present(file_.string() + "-shm");
  }
  try {
    reader_ = connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* opened = reader_.get();
    if (existed) {
      if (sqlite3_db_readonly(opened, "main") == 1)
        throw DatabaseRefused(file_, SQLITE_READONLY, "cannot be written", "it is read-only");
      expectWritable(opened, file_);
    }
  } catch (...) {
    reader_.reset();
    removeSidesMadeHere();
    throw;
  }

  refused_ = std::move(refused);
  writer_ = std::thread(&RankingTable::write, this, existed);
  std::unique_lock lock(mutex_);
  const auto checked = [this] { return check_ != Check::Running; };
  // A new database has nothing to check, but must have its table before the first read.
  if (existed)
    changed_.wait_for(lock, patience, checked);
  else
    changed_.wait(lock, checked);
  if (check_ == Check::Failed) throw std::runtime_error(failure_);
}

std::optional<std::string> RankingTable::failure() const {
  const std::scoped_lock lock(mutex_);
  return check_ == Check::Failed ? std::optional(failure_) : std::nullopt;
}

RankingTable::Ticket RankingTable::submit(Submission submission) {
  auto outcome = std::make_shared<std::atomic<Outcome>>(Outcome::Waiting);
  bool queued = false;
  {
    const std::scoped_lock lock(mutex_);
    queued = check_ != Check::Failed;
    if (queued) queue_.push_back({std::move(submission), outcome});
  }
  if (queued) {
    changed_.notify_all();
  } else {
    outcome->store(Outcome::Failed);
    eventfd_write(wake_.get(), 1);
  }
  return outcome;
}

void RankingTable::clearWake() const {
  eventfd_t count = 0;
  eventfd_read(wake_.get(), &count);
}

void RankingTable::write(bool checkFirst) {
  Database database(nullptr, sqlite3_close);
  sqlite3* opened = nullptr;
  Statement statement(nullptr, sqlite3_finalize);
  try {
    database = connect(SQLITE_OPEN_READWRITE);
    opened = database.get();
    if (checkFirst) {
      {
        const std::scoped_lock lock(mutex_);
        if (ending_) throw std::runtime_error("stopped before the check");
        checking_ = opened;
      }
      expectSound(opened, file_);
      const std::scoped_lock lock(mutex_);
      checking_ = nullptr;
    }
    // Each commit is synced, so an acknowledged score outlives a loss of power too.
    if (sqlite3_exec(opened, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(opened, rankingSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw DatabaseRefused(file_, sqlite3_errcode(opened), "cannot be written", sqlite3_errmsg(opened));
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(opened, upsert, -1, &prepared, nullptr) != SQLITE_OK)
      throw DatabaseRefused(file_, sqlite3_errcode(opened), "cannot be read", sqlite3_errmsg(opened));
    statement.reset(prepared);
  } catch (const std::exception& error) {
    std::vector<Queued> waiting;
    {
      const std::scoped_lock lock(mutex_);
      checking_ = nullptr;
      check_ = Check::Failed;
      failure_ = error.what();
      waiting.swap(queue_);
    }
    changed_.notify_all();
    settle(waiting, Outcome::Failed);
    if (refused_) refused_();
    return;
  }
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  {
    const std::scoped_lock lock(mutex_);
    check_ = Check::Passed;
  }
  changed_.notify_all();

  std::vector<Queued> batch;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch.swap(queue_);
    }
    commit(opened, statement.get(), batch);
    batch.clear();
  }
}

void RankingTable::commit(sqlite3* database, sqlite3_stmt* statement, std::vector<Queued>& batch) {
  if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    report(database);
    return settle(batch, Outcome::Failed);
  }
  std::vector<Queued> refused;
  std::vector<Queued> taken;
  for (Queued& queued : batch) {
    const Submission& submission = queued.submission;
    sqlite3_reset(statement);
    const bool done = bindText(statement, 1, submission.id) == SQLITE_OK &&
                      bindText(statement, 2, submission.name) == SQLITE_OK &&
                      sqlite3_bind_int64(statement, 3, submission.score) == SQLITE_OK &&
                      sqlite3_step(statement) == SQLITE_DONE;
    (done ? taken : refused).push_back(queued);
    if (done) continue;
    report(database);
    // A full disk or a failed read ends the whole transaction, and with it what it had taken.
    if (sqlite3_get_autocommit(database) != 0) {
      sqlite3_reset(statement);
      return settle(batch, Outcome::Failed);
    }
  }
  sqlite3_reset(statement);
  if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    report(database);
    if (sqlite3_get_autocommit(database) == 0) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return settle(batch, Outcome::Failed);
  }
  settle(refused, Outcome::Failed);
  settle(taken, Outcome::Written);
}

void RankingTable::settle(std::vector<Queued>& batch, Outcome outcome) {
  if (batch.empty()) return;
  for (const Queued& queued : batch) queued.outcome->store(outcome);
  eventfd_write(wake_.get(), 1);
}

std::string RankingTable::ids(int count) {
  return keep(ids_, "SELECT id FROM players ORDER BY score DESC, arrival LIMIT ?", count);
}

std::string RankingTable::entries(int count) {
  return keep(entries_, "SELECT name || ',' || score FROM players ORDER BY score DESC, arrival LIMIT ?",
              count);
}

const std::string& RankingTable::keep(Kept& kept, const char* query, int count) {
  // The version is read first, so a commit between the two leaves a text newer than its version, which the
  // next call reads again; never one older.
  const std::int64_t now = version();
  if (kept.version != now || kept.count != count) {
    kept.text = joinRows(query, count);
    kept.version = now;
    kept.count = count;
  }
  return kept.text;
}

std::int64_t RankingTable::version() {
  sqlite3* database = reader_.get();
  // It begins a read of its own, which sees every commit that has ended, of this process's writer or of
  // another process.
  if (!version_) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(database, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                                          &prepared, nullptr);
    version_.reset(prepared);
    expect(database, result);
  }
  sqlite3_stmt* statement = version_.get();
  const int result = sqlite3_step(statement);
  const std::int64_t now = sqlite3_column_int64(statement, 0);
  sqlite3_reset(statement);
  expect(database, result, SQLITE_ROW);
  return now;
}

std::string RankingTable::joinRows(const char* query, int count) {
  sqlite3* database = reader_.get();
  sqlite3_stmt* prepared = nullptr;
  expect(database, sqlite3_prepare_v2(database, query, -1, &prepared, nullptr));
  const Statement statement(prepared, sqlite3_finalize);
  expect(database, sqlite3_bind_int(prepared, 1, count));
  std::string text;
  int result = sqlite3_step(prepared);
  for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) {
    const auto* row = static_cast<const char*>(sqlite3_column_blob(prepared, 0));
    text.append(row, row + sqlite3_column_bytes(prepared, 0));
    text += '_';
  }
  expect(database, result, SQLITE_DONE);
  return text;
}

RankingTable::Database RankingTable::connect(int flags) const {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file_.c_str(), &opened, flags, nullptr);
  Database database(opened, sqlite3_close);
  if (result != SQLITE_OK)
    throw DatabaseRefused(file_, result, "cannot be opened",
                          opened ? sqlite3_errmsg(opened) : "out of memory");
  // Closing would otherwise fold the log into the file, which must not be written before it is checked.
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  waitForLocks(opened);
  return database;
}

void RankingTable::removeSidesMadeHere() {
  std::error_code error;
  if (madeLog_) fs::remove(file_.string() + "-wal", error);
  if (madeIndex_) fs::remove(file_.string() + "-shm", error);
}

}  // namespace server
