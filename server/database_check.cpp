#include "server/database_check.h"

#include <sqlite3.h>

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
    if (result != SQLITE_OK) fail("cannot be opened");
    // Closing would otherwise fold the log into the file, which is to be left as it is.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }

  void expectSound() {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database_.get(), "PRAGMA integrity_check(1)", -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
    if (result != SQLITE_OK || sqlite3_step(prepared) != SQLITE_ROW) fail("is damaged");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    if (verdict == nullptr || std::string(verdict) != "ok")
      fail("is damaged: " + std::string(verdict != nullptr ? verdict : "no verdict"), false);
  }

  /// Takes the lock that a write takes, and writes nothing.
  void expectWritable() {
    if (sqlite3_db_readonly(database_.get(), "main") == 1) fail("cannot be written");
    if (sqlite3_exec(database_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      fail("cannot be written");
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  [[noreturn]] void fail(const std::string& what, bool withReason = true) const {
    const std::string reason = !withReason ? ""
                               : database_ ? std::string(" (") + sqlite3_errmsg(database_.get()) + ')'
                                           : " (out of memory)";
    throw std::runtime_error("the database " + file_.string() + ' ' + what + reason + "; it is left as it is");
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
