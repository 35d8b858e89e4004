#include "server/database_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/database_check.h"
#include "server/database_log.h"
#include "server/file_descriptor.h"
#include "server/lock_wait.h"
#include "server/ranking_table.h"

namespace server {
namespace {

namespace fs = std::filesystem;

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLite's locks are on bytes that it never writes: in the database file, the range that every process
// that reads it holds a share of; in the index, the words of the log's locks and the one that every
// process with the index open holds a share of.
constexpr off_t fileLockBytes = 0x40000000;
constexpr off_t fileLockCount = 512;
constexpr off_t indexLockBytes = 120;
constexpr off_t indexLockCount = 9;

// Bytes 18 and 19 of the file's header say which journal it keeps: 1 for a rollback journal, 2 for a log.
constexpr std::streamoff journalModeBytes = 18;

/// Pages copied at each step of a backup.
constexpr int pagesPerStep = 1024;
/// Arrivals looked up one by one past a damaged part of the table, beyond the greatest one known.
constexpr std::int64_t skipReach = 65536;

bool present(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

fs::path beside(const fs::path& file, const char* suffix) { return file.string() + suffix; }

Database open(const fs::path& file, int flags) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
  Database database(opened, sqlite3_close);
  if (result != SQLITE_OK)
    throw std::runtime_error("cannot open " + file.string() + ": " +
                             (opened ? sqlite3_errmsg(opened) : "out of memory"));
  waitForLocks(opened);
  return database;
}

void run(sqlite3* database, const char* sql) {
  if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(database));
}

Statement prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr);
  return {prepared, sqlite3_finalize};
}

void syncPath(const fs::path& path, int flags) {
  const FileDescriptor opened(::open(path.c_str(), flags | O_CLOEXEC));
  if (!opened.valid() || fsync(opened.get()) != 0)
    throw std::runtime_error("cannot write " + path.string() + " to disk");
}

/// Syncs the file, and the folder that holds its name.
void syncFileAndName(const fs::path& file) {
  syncPath(file, O_RDONLY);
  syncPath(fs::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY);
}

/// Removes the files that it names when it ends, unless they have been kept.
class Scratch {
 public:
  explicit Scratch(std::vector<fs::path> files) : files_(std::move(files)) { clear(); }
  ~Scratch() { clear(); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

 private:
  void clear() const {
    std::error_code error;
    for (const fs::path& file : files_) fs::remove(file, error);
  }
  std::vector<fs::path> files_;
};

/// Takes, as SQLite's own locks, a lock that no process that uses the database can share, and holds it.
/// False if another process holds any part of it.
bool holdLock(std::vector<FileDescriptor>& held, const fs::path& file, off_t start, off_t count) {
  if (!present(file)) return true;
  FileDescriptor opened(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!opened.valid()) throw std::runtime_error("cannot open " + file.string());
  // A lock of the open file, not of the process, so that reading the file through another descriptor and
  // closing it lets go of nothing.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = count;
  if (fcntl(opened.get(), F_OFD_SETLK, &lock) != 0) return false;
  held.push_back(std::move(opened));
  return true;
}

/// A copy of the file with the log's committed frames written into it, as a checkpoint would, that opens as
/// a file with no log. Frames that fail their checksum are left out.
void checkpointByHand(const fs::path& file, const fs::path& scratch, std::uint32_t committed) {
  if (present(file))
    fs::copy_file(file, scratch, fs::copy_options::overwrite_existing);
  else
    std::ofstream(scratch, std::ios::binary);
  std::fstream out(scratch, std::ios::in | std::ios::out | std::ios::binary);
  LogReader log(beside(file, "-wal"));
  std::uint32_t pages = 0;  // the database's size, as the last commit copied left it
  std::uint32_t frames = 0;
  for (std::optional<LogFrame> frame = log.next(); frame && frames < committed; frame = log.next()) {
    ++frames;
    if (!frame->sound) continue;
    out.seekp(static_cast<std::streamoff>(frame->page - 1) * log.pageSize());
    out.write(reinterpret_cast<const char*>(frame->content.data()),
              static_cast<std::streamsize>(frame->content.size()));
    if (frame->pagesAfterCommit != 0) pages = frame->pagesAfterCommit;
  }
  const std::array<char, 2> rollbackJournal{1, 1};
  out.seekp(journalModeBytes);
  out.write(rollbackJournal.data(), rollbackJournal.size());
  out.close();
  if (!out) throw std::runtime_error("cannot write " + scratch.string());
  if (pages != 0) fs::resize_file(scratch, std::uintmax_t{pages} * log.pageSize());
}

struct Row {
  std::int64_t arrival = 0;
  std::string id;
  std::string name;
  std::int64_t score = 0;
};

/// The row that the statement stands on, if its columns have the types that the table gives them.
std::optional<Row> rowOf(sqlite3_stmt* statement) {
  for (const int column : {0, 3})
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
  for (const int column : {1, 2})
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
  const auto text = [&](int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
  };
  return Row{sqlite3_column_int64(statement, 0), text(1), text(2), sqlite3_column_int64(statement, 3)};
}

/// Gives `keep` every player that can be read of the table or of its index: where a part of the index cannot
/// be read, it is read from its other end as well, and the table by each arrival past such a part. Returns
/// whether all of it could be read.
bool readPlayers(sqlite3* database, const std::function<void(const Row&)>& keep) {
  bool whole = true;
  bool readable = false;
  std::int64_t greatest = 0;
  for (const char* order : {"score DESC, arrival", "score, arrival DESC"}) {
    const std::string sql =
        "SELECT arrival, id, name, score FROM players INDEXED BY rank_order ORDER BY " + std::string(order);
    const Statement statement = prepare(database, sql.c_str());
    if (!statement) break;
    readable = true;
    int result = sqlite3_step(statement.get());
    for (; result == SQLITE_ROW; result = sqlite3_step(statement.get())) {
      if (const std::optional<Row> row = rowOf(statement.get())) {
        greatest = std::max(greatest, row->arrival);
        keep(*row);
      }
    }
    if (result == SQLITE_DONE) break;
    whole = false;
  }

  const Statement after =
      prepare(database,
              "SELECT arrival, id, name, score FROM players NOT INDEXED WHERE arrival >= ? ORDER BY arrival");
  const Statement at = prepare(database, "SELECT arrival FROM players NOT INDEXED WHERE arrival = ?");
  if (!after || !at) {
    if (!readable)
      throw std::runtime_error(std::string("no player can be read: ") + sqlite3_errmsg(database));
    return false;
  }
  std::int64_t next = std::numeric_limits<std::int64_t>::min();  // the least arrival not yet tried
  std::int64_t last = greatest + skipReach;
  while (true) {
    sqlite3_reset(after.get());
    sqlite3_bind_int64(after.get(), 1, next);
    int result = sqlite3_step(after.get());
    for (; result == SQLITE_ROW; result = sqlite3_step(after.get())) {
      const std::optional<Row> row = rowOf(after.get());
      if (!row) continue;
      keep(*row);
      if (row->arrival == std::numeric_limits<std::int64_t>::max()) return whole;
      next = row->arrival + 1;
      last = std::max(last, row->arrival + skipReach);
    }
    if (result == SQLITE_DONE) return whole;
    whole = false;
    // Past the damaged part, one arrival at a time, to the first that can be looked up.
    next = std::max<std::int64_t>(next, 1);
    for (; next <= last; ++next) {
      sqlite3_reset(at.get());
      sqlite3_bind_int64(at.get(), 1, next);
      const int found = sqlite3_step(at.get());
      if (found == SQLITE_ROW) break;
      if (found == SQLITE_DONE) {
        ++next;
        break;
      }
    }
    if (next > last) return whole;
  }
}

/// Makes a new database of the players that can be read of `from`, and returns how many it holds. Sets
/// `whole` to whether all of `from` could be read.
std::size_t copyPlayers(const fs::path& from, const fs::path& to, bool& whole) {
  const Database source = open(from, SQLITE_OPEN_READONLY);
  sqlite3_exec(source.get(), "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  const Database made = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  run(made.get(), "PRAGMA synchronous = FULL");
  run(made.get(), rankingSchema);
  run(made.get(), "BEGIN");
  // Two rows of one player, which only damage makes, keep the later arrival: a new score gets a new one.
  const Statement insert = prepare(made.get(), R"(
      INSERT INTO players(arrival, id, name, score) VALUES(?, ?, ?, ?)
      ON CONFLICT(arrival) DO NOTHING
      ON CONFLICT(id) DO UPDATE SET arrival = excluded.arrival, name = excluded.name, score = excluded.score
        WHERE excluded.arrival > arrival)");
  if (!insert) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(made.get()));
  whole = readPlayers(source.get(), [&](const Row& row) {
    sqlite3_stmt* statement = insert.get();
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, row.arrival);
    sqlite3_bind_text64(statement, 2, row.id.data(), row.id.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(statement, 3, row.name.data(), row.name.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int64(statement, 4, row.score);
    // A row that would take another's arrival is one of those two.
    if (sqlite3_step(statement) != SQLITE_DONE && sqlite3_get_autocommit(made.get()) != 0)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(made.get()));
  });
  sqlite3_reset(insert.get());
  run(made.get(), "COMMIT");
  const Statement count = prepare(made.get(), "SELECT count(*) FROM players");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(made.get()));
  return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

/// A new folder beside the file, named for it and for the time, in UTC.
fs::path newFolderAside(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);
  const std::string name = file.string() + ".damaged-" + stamp.data();
  constexpr int mostTries = 100;
  for (int count = 1; count <= mostTries; ++count) {
    fs::path folder = count == 1 ? name : name + '-' + std::to_string(count);
    if (fs::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot make a folder beside " + file.string());
}

}  // namespace

std::string recoverDatabase(const std::filesystem::path& file) {
  const std::array<fs::path, 3> files{file, beside(file, "-wal"), beside(file, "-shm")};
  if (!present(file) && !present(files[1])) throw std::runtime_error("there is no database " + file.string());
  std::vector<FileDescriptor> held;
  if (!holdLock(held, file, fileLockBytes, fileLockCount) ||
      !holdLock(held, files[2], indexLockBytes, indexLockCount))
    throw std::runtime_error("the database " + file.string() +
                             " is open in another process: stop every process that uses it, then recover it");

  const fs::path scratch = beside(file, ".recovering");
  const fs::path made = beside(file, ".recovered");
  const Scratch cleared({scratch, made, beside(made, "-wal"), beside(made, "-shm")});
  bool whole = true;
  std::size_t kept = 0;
  try {
    checkpointByHand(file, scratch, judgeLog(file).committed);
    kept = copyPlayers(scratch, made, whole);
    syncPath(made, O_RDONLY);
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot recover the database " + file.string() + " (" + error.what() +
                             "); it is left as it is");
  }

  const fs::path aside = newFolderAside(file);
  for (const fs::path& side : files)
    if (present(side)) fs::rename(side, aside / side.filename());
  fs::rename(made, file);
  syncPath(aside, O_RDONLY | O_DIRECTORY);
  syncFileAndName(file);
  return "kept " + std::to_string(kept) + " players and their scores in " + file.string() +
         (whole ? "" : ", though parts could not be read") + "; the damaged files are as they were in " +
         aside.string();
}

std::string backUpDatabase(const std::filesystem::path& file, const std::filesystem::path& copy) {
  if (!present(file)) throw std::runtime_error("there is no database " + file.string());
  std::error_code error;
  if (fs::equivalent(file, copy, error)) throw std::runtime_error(copy.string() + " is the database itself");
  // The copy is renamed over it, which would spoil the database of a process that has it open.
  if (present(beside(copy, "-wal")) || present(beside(copy, "-shm")))
    throw std::runtime_error(copy.string() +
                             " has a log beside it, so a process may have it open; it is left " + "as it is");
  // Opening the database would lose what a damaged log holds.
  checkLog(file);

  const fs::path partial = beside(copy, ".partial");
  const Scratch cleared(
      {partial, beside(partial, "-journal"), beside(partial, "-wal"), beside(partial, "-shm")});
  {
    const Database source = open(file, SQLITE_OPEN_READWRITE);
    // A backup writes nothing into the database, not even a checkpoint as it closes.
    sqlite3_db_config(source.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // One read, held from the first step to the last, sees the database at one moment, however much other
    // processes write meanwhile, and keeps the backup from starting again at each of their commits.
    run(source.get(), "BEGIN; SELECT count(*) FROM sqlite_schema");
    const Database target = open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (backup == nullptr) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(target.get()));
    auto waitBegan = std::chrono::steady_clock::now();
    int result = SQLITE_OK;
    while (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED) {
      if (result != SQLITE_OK) {
        if (std::chrono::steady_clock::now() - waitBegan > lockWait) break;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
      } else {
        waitBegan = std::chrono::steady_clock::now();
      }
      result = sqlite3_backup_step(backup, pagesPerStep);
    }
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
      throw std::runtime_error(std::string("cannot copy: ") + sqlite3_errstr(result));
    run(source.get(), "COMMIT");
  }

  std::int64_t players = 0;
  {
    const Database check = open(partial, SQLITE_OPEN_READWRITE);
    const Statement sound = prepare(check.get(), "PRAGMA integrity_check(1)");
    const auto* verdict = sound && sqlite3_step(sound.get()) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(sound.get(), 0))
                              : nullptr;
    if (verdict == nullptr || std::string(verdict) != "ok")
      throw std::runtime_error("the copy is damaged: " +
                               std::string(verdict ? verdict : sqlite3_errmsg(check.get())));
    const Statement count = prepare(check.get(), "SELECT count(*) FROM players");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
      throw std::runtime_error(std::string("cannot read the copy: ") + sqlite3_errmsg(check.get()));
    players = sqlite3_column_int64(count.get(), 0);
  }
  syncPath(partial, O_RDONLY);
  fs::rename(partial, copy);
  syncFileAndName(copy);
  return "copied " + std::to_string(players) + " players of " + file.string() + " to " + copy.string();
}

}  // namespace server
