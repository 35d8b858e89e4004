#include "server/database_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace server {
namespace {

class Check {
 public:
  explicit Check(const std::filesystem::path& file) : file_(file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    database_.reset(opened);
    if (result != SQLITE_OK) fail(result, "cannot be opened");
    // Closing would otherwise fold the log into the file, which is to be left as it is.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(opened, "main") == 1)
      fail(SQLITE_READONLY, "cannot be written", "it is read-only");
  }

  void expectSound() {
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(database_.get(), "PRAGMA integrity_check(1)", -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
    if (result == SQLITE_OK) result = sqlite3_step(prepared);
    if (result != SQLITE_ROW) fail(result, "cannot be read");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    std::string said = verdict != nullptr ? verdict : "no verdict";
    if (said == "ok") return;
    std::ranges::replace(said, '\n', ' ');
    fail(SQLITE_CORRUPT, "is damaged", said.c_str());
  }

  /// Takes the lock that a write takes, and writes nothing.
  void expectWritable() {
    const int result = sqlite3_exec(database_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fail(result, "cannot be written");
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  [[noreturn]] void fail(int result, const std::string& what, const char* reason = nullptr) const {
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB;
    if (reason == nullptr) reason = database_ ? sqlite3_errmsg(database_.get()) : "out of memory";
    throw std::runtime_error("the database " + file_.string() + ' ' + (damaged ? "is damaged" : what) + " (" +
                             reason + "); it is left as it is");
  }

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

}  // namespace

void checkDatabase(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  Check check(file);
  check.expectSound();
  check.expectWritable();
}

}  // namespace server
