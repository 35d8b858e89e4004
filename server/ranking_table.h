#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/submission.h"

namespace server {

/// One row per player, ranked by score; of equal scores, the one that was reached first leads.
/// Safe to share between threads. Every failure throws std::runtime_error.
class RankingTable {
 public:
  explicit RankingTable(const std::filesystem::path& file);

  /// Replaces the player's name and score. They are on disk when this returns.
  void submit(const Submission& submission);
  /// "id_" for each of the best `count` players.
  [[nodiscard]] std::string ids(int count);
  /// "name,score_" for each of the best `count` players.
  [[nodiscard]] std::string entries(int count);

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  Statement prepare(const char* sql);
  void expect(int result, int wanted = SQLITE_OK);
  std::string joinRows(const char* query, int count);

  std::mutex mutex_;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

}  // namespace server
