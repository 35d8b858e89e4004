#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace server {

/// Why the server will not use a database; the message names the file and ends with "it is left as it is".
class DatabaseRefused : public std::runtime_error {
 public:
  DatabaseRefused(const std::filesystem::path& file, int result, const std::string& what,
                  const std::string& reason);
};

/// Throws DatabaseRefused if the log beside the database holds committed frames that SQLite would take for
/// the end of the log and drop without a word: frames of the log's own generation after one that fails its
/// checksum, or fewer sound frames than the log's shared index says were committed. Reads the two files
/// beside the database, and opens nothing else.
void checkLog(const std::filesystem::path& file);

/// Takes the lock that a write takes, and writes nothing. Throws DatabaseRefused if it cannot.
void expectWritable(sqlite3* database, const std::filesystem::path& file);

/// Reads every page, so that it takes seconds with a million players. Throws DatabaseRefused if a page
/// is damaged.
void expectSound(sqlite3* database, const std::filesystem::path& file);

}  // namespace server
