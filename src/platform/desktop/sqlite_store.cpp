#include "platform/desktop/sqlite_store.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long to wait for another program's lock. Once the game runs, a wait holds up a frame.
constexpr int openWaitMilliseconds = 1000;
constexpr int playWaitMilliseconds = 100;

/// Appended to a database's name, these give all the files that belong to it.
constexpr std::array fileSuffixes{"", "-wal", "-shm", "-journal"};

// A write is in the main file, and on the disk, before it is acknowledged: the journal holds only the pages
// being replaced, and is gone once they are. EXTRA also syncs the folder when the journal is deleted, or a
// power cut could bring the journal back and undo the write with it. A save is a few kB at the end of a
// stage, so the syncs cost nothing that shows.
constexpr const char* rollbackJournal = "PRAGMA journal_mode = DELETE";
constexpr const char* syncEveryWrite = "PRAGMA synchronous = EXTRA";
constexpr const char* makeTable = "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)";
constexpr const char* selectValue = "SELECT value FROM settings WHERE key = ?";
constexpr const char* replaceValue = "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)";

/// The fault lies in the file itself, unlike a lock or a full disk, and will not pass.
struct Damage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

fs::path withSuffix(fs::path file, const std::string& suffix) { return file += suffix; }

std::uintmax_t sizeOf(const fs::path& file) { return fs::exists(file) ? fs::file_size(file) : 0; }

/// Finds what SQLite would not call damage: it takes a stump for a new database, and plays a log that has
/// lost its database into the next one of that name.
void checkFiles(const fs::path& file) {
  constexpr std::uintmax_t smallestPage = 512;
  if (!fs::exists(file)) {
    if (sizeOf(withSuffix(file, "-wal")) + sizeOf(withSuffix(file, "-journal")) > 0)
      throw Damage("its log is there without it");
    return;
  }
  if (!fs::is_regular_file(file) || access(file.c_str(), R_OK) != 0) throw Damage("not a readable file");
  const std::uintmax_t size = fs::file_size(file);
  if (size < smallestPage) throw Damage(size == 0 ? "empty" : "cut short");
}

fs::path setAside(const fs::path& file) {
  for (int number = 1;; ++number) {
    fs::path spare = withSuffix(file, fmt::format(".damaged-{}", number));
    if (std::ranges::any_of(fileSuffixes,
                            [&](const char* end) { return fs::exists(withSuffix(spare, end)); }))
      continue;
    for (const char* end : fileSuffixes)
      if (fs::exists(withSuffix(file, end))) fs::rename(withSuffix(file, end), withSuffix(spare, end));
    return spare;
  }
}

void syncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot open the folder");
  const bool synced = fsync(descriptor) == 0;
  const int error = errno;
  close(descriptor);
  if (!synced) throw std::system_error(error, std::generic_category(), "cannot sync the folder");
}

class Database {
 public:
  explicit Database(const fs::path& file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    handle_.reset(opened);
    expect(result);
    sqlite3_busy_timeout(opened, openWaitMilliseconds);
  }

  [[nodiscard]] sqlite3* get() const { return handle_.get(); }

  /// Runs one statement, and returns the first value of its first row if it has one.
  std::optional<std::string> run(const char* sql, std::initializer_list<std::string_view> parameters = {}) {
    sqlite3_stmt* prepared = nullptr;
    expect(sqlite3_prepare_v2(get(), sql, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(prepared, sqlite3_finalize);
    int index = 0;
    for (const std::string_view text : parameters)
      expect(sqlite3_bind_text64(prepared, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));

    const int result = sqlite3_step(prepared);
    if (result == SQLITE_DONE) return std::nullopt;
    expect(result, SQLITE_ROW);
    const auto* value = static_cast<const char*>(sqlite3_column_blob(prepared, 0));
    return std::string(value, value + sqlite3_column_bytes(prepared, 0));
  }

 private:
  void expect(int result, int wanted = SQLITE_OK) const {
    if (result == wanted) return;
    const char* const reason = sqlite3_errmsg(get());
    // The statements are fixed, so a plain error means a format or a table that is not ours.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) throw Damage(reason);
    throw std::runtime_error(reason);
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle_{nullptr, sqlite3_close};
};

/// Makes a new store under another name and then gives it its own, so that a crash never leaves the store's
/// file empty: an empty file is damage. Each start of the game drafts under a name of its own, so that two
/// first starts at once never work on one draft.
void makeStore(const fs::path& file) {
  const fs::path draft = withSuffix(file, fmt::format(".new-{}", getpid()));
  for (const char* end : fileSuffixes) fs::remove(withSuffix(draft, end));
  {
    Database database(draft);
    database.run(syncEveryWrite);
    database.run(makeTable);
  }
  // A link never replaces a store that another start of the game has made meanwhile. Some file systems have
  // no links; there the draft is renamed.
  if (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST)
    fs::remove(draft);
  else if (errno == EPERM || errno == EOPNOTSUPP)
    fs::rename(draft, file);
  else
    throw std::system_error(errno, std::generic_category(), "cannot give the new store its name");
  syncFolder(file.parent_path());
}

class SqliteStore final : public SettingsStore {
 public:
  explicit SqliteStore(const fs::path& file) : database_(open(file)) {
    sqlite3* const handle = database_.get();
    // Until the file has proved sound, closing must not fold the log into it.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const auto verdict = database_.run("PRAGMA integrity_check(1)"); verdict != "ok")
      throw Damage(verdict.value_or(""));
    // A store that an earlier version kept with a write-ahead log has its log folded in here.
    if (database_.run(rollbackJournal) != "delete" && sqlite3_db_readonly(handle, "main") == 0)
      throw std::runtime_error("another program holds its log open");
    database_.run(syncEveryWrite);
    database_.run(selectValue, {""});  // The table may be missing, or of another shape.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(handle, playWaitMilliseconds);
  }

  std::optional<std::string> read(const std::string& key) override {
    try {
      return database_.run(selectValue, {key});
    } catch (const std::runtime_error& error) {
      logError(fmt::format("cannot read the setting {} ({}); nothing more will be saved", key, error.what()));
      readFailed_ = true;
      return std::nullopt;
    }
  }

  bool write(const std::string& key, const std::string& value) override {
    if (readFailed_) return false;
    try {
      database_.run(replaceValue, {key, value});
      return true;
    } catch (const std::runtime_error& error) {
      logError(fmt::format("cannot write the setting {} ({})", key, error.what()));
      return false;
    }
  }

 private:
  static Database open(const fs::path& file) {
    checkFiles(file);
    if (!fs::exists(file)) makeStore(file);
    return Database(file);
  }

  Database database_;
  bool readFailed_ = false;
};

class UnavailableStore final : public SettingsStore {
 public:
  std::optional<std::string> read(const std::string& /*key*/) override { return std::nullopt; }
  bool write(const std::string& /*key*/, const std::string& /*value*/) override { return false; }
};

std::shared_ptr<SettingsStore> openOrBeginAnew(const fs::path& file) {
  // It would lie wherever the program happened to be started, and the next start might not find it.
  if (!file.has_parent_path()) throw std::runtime_error("there is no folder for it");
  fs::create_directories(file.parent_path());
  try {
    return std::make_shared<SqliteStore>(file);
  } catch (const Damage& damage) {
    const fs::path spare = setAside(file);
    logError(
        fmt::format("{} is damaged ({}); it is kept as {}", file.string(), damage.what(), spare.string()));
    return std::make_shared<SqliteStore>(file);
  }
}

}  // namespace

std::shared_ptr<SettingsStore> openSettingsStore(const fs::path& file) {
  try {
    return openOrBeginAnew(file);
  } catch (const std::runtime_error& error) {
    logError(fmt::format("cannot open {} ({}); nothing will be saved", file.string(), error.what()));
    return std::make_shared<UnavailableStore>();
  }
}

}  // namespace platform
