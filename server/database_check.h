#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace server {

/// Why the server will not use a database; the message names the file and says "it is left as it is", and
/// for a damaged one names the command that recovers it.
class DatabaseRefused : public std::runtime_error {
 public:
  DatabaseRefused(const std::filesystem::path& file, int result, const std::string& what,
                  const std::string& reason);
};

/// The command that keeps a damaged database aside and recovers what can be read of it.
std::string recoveryCommand(const std::filesystem::path& file);

/// Throws DatabaseRefused if opening the database would lose committed transactions without a word, as
/// judgeLog() tells: SQLite takes a frame that fails its checksum for the end of the log, deletes a log
/// beside an empty file, and starts afresh beside a log that is not the one its index records. Reads the
/// files, and opens nothing.
void checkLog(const std::filesystem::path& file);

/// Takes the lock that a write takes, and writes nothing. Throws DatabaseRefused if it cannot.
void expectWritable(sqlite3* database, const std::filesystem::path& file);

/// Reads every page, so that it takes seconds with a million players. Throws DatabaseRefused if a page
/// is damaged.
void expectSound(sqlite3* database, const std::filesystem::path& file);

}  // namespace server
