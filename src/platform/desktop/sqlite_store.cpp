#include "platform/desktop/sqlite_store.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long to wait for another program's lock. Once the game runs, a wait holds up a frame.
constexpr int openWaitMilliseconds = 1000;
constexpr int playWaitMilliseconds = 100;

/// Appended to a database's name, these give all the files that belong to it.
constexpr std::array fileSuffixes{"", "-wal", "-shm", "-journal"};

constexpr const char* schema = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT);
)";
constexpr const char* selectValue = "SELECT value FROM settings WHERE key = ?";
constexpr const char* replaceValue = "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)";

/// The fault lies in the file itself, unlike a lock or a full disk, and will not pass.
struct Damage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

fs::path withSuffix(fs::path file, const std::string& suffix) { return file += suffix; }

std::uintmax_t sizeOf(const fs::path& file) { return fs::exists(file) ? fs::file_size(file) : 0; }

/// Finds what SQLite would not call damage: it takes a stump for a new database, and deletes its log.
void checkFiles(const fs::path& file) {
  constexpr std::uintmax_t smallestPage = 512;
  if (fs::exists(file) && (!fs::is_regular_file(file) || access(file.c_str(), R_OK) != 0))
    throw Damage("not a readable file");
  const std::uintmax_t size = sizeOf(file);
  if (size < smallestPage && size + sizeOf(withSuffix(file, "-wal")) > 0) throw Damage("cut short");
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

class SqliteStore final : public SettingsStore {
 public:
  explicit SqliteStore(const fs::path& file) {
    checkFiles(file);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    database_.reset(opened);
    expect(result);
    sqlite3_busy_timeout(opened, openWaitMilliseconds);

    // Until the file has proved sound, closing must not fold the log into it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const auto verdict = run("PRAGMA integrity_check(1)"); verdict != "ok")
      throw Damage(verdict.value_or(""));
    expect(sqlite3_exec(opened, schema, nullptr, nullptr, nullptr));
    run(selectValue, {""});  // The table may be of another shape.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(opened, playWaitMilliseconds);
  }

  std::optional<std::string> read(const std::string& key) override {
    try {
      return run(selectValue, {key});
    } catch (const std::runtime_error& error) {
      logError(fmt::format("cannot read the setting {} ({}); nothing more will be saved", key, error.what()));
      readFailed_ = true;
      return std::nullopt;
    }
  }

  bool write(const std::string& key, const std::string& value) override {
    if (readFailed_) return false;
    try {
      run(replaceValue, {key, value});
      return true;
    } catch (const std::runtime_error& error) {
      logError(fmt::format("cannot write the setting {} ({})", key, error.what()));
      return false;
    }
  }

 private:
  /// Runs one statement, and returns the first value of its first row if it has one.
  std::optional<std::string> run(const char* sql, std::initializer_list<std::string_view> parameters = {}) {
    sqlite3_stmt* prepared = nullptr;
    expect(sqlite3_prepare_v2(database_.get(), sql, -1, &prepared, nullptr));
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

  void expect(int result, int wanted = SQLITE_OK) {
    if (result == wanted) return;
    const char* const reason = sqlite3_errmsg(database_.get());
    // The statements are fixed, so a plain error means a format or a table that is not ours.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) throw Damage(reason);
    throw std::runtime_error(reason);
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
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
