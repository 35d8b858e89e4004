#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// The two words that tell one generation of a log from the next.
using Salts = std::array<unsigned char, 8>;

/// What the shared index beside a database records of its log.
struct LogIndex {
  std::uint32_t committed = 0;  ///< Frames of the log that hold committed transactions.
  std::uint32_t copied = 0;     ///< Of those, the ones that a checkpoint has copied into the database file.
  Salts salts{};                ///< Of the log that it describes.
};

/// The index, if it is sound: both copies of its header alike, their checksum right, and initialised.
std::optional<LogIndex> readLogIndex(const std::filesystem::path& index);

/// One page as a transaction wrote it into the log.
struct LogFrame {
  std::uint32_t page = 0;
  std::uint32_t pagesAfterCommit = 0;  ///< The database's size, in a transaction's last frame; else 0.
  /// Of the log's salts, with a checksum that follows from the one in the frame before it, so that frames
  /// after a damaged one can still be told sound.
  bool sound = false;
  /// Sound, as is every frame before it: SQLite reads a log up to the first frame that is not.
  bool chained = false;
  std::vector<unsigned char> content;
};

/// Reads a log frame by frame. A log that is not there reads as an empty one.
class LogReader {
 public:
  explicit LogReader(const std::filesystem::path& log);

  [[nodiscard]] bool empty() const { return empty_; }
  [[nodiscard]] bool headerSound() const { return headerSound_; }
  [[nodiscard]] const Salts& salts() const { return salts_; }
  [[nodiscard]] std::uint32_t pageSize() const { return pageSize_; }
  /// The next whole frame, if the header is sound and the file goes on.
  std::optional<LogFrame> next();

 private:
  std::ifstream in_;
  bool empty_ = true;
  bool headerSound_ = false;
  bool bigEndianSums_ = false;
  std::uint32_t pageSize_ = 0;
  Salts salts_{};
  std::array<std::uint32_t, 2> chainSum_{};  ///< Of the frames read, while all are sound.
  std::array<std::uint32_t, 2> lastSum_{};   ///< As the last frame read holds it.
  bool chained_ = true;
};

/// What the log beside a database says of the transactions committed to it.
struct LogVerdict {
  /// Why opening the database would lose committed transactions, if it would.
  std::optional<std::string> damage;
  /// Frames 1 to this hold the committed transactions of this database's log: those that a checkpoint
  /// would copy into the file. 0 if there are none, or if the log is not the one that the index records.
  std::uint32_t committed = 0;
};

/// Judges the log by what its index says was committed, where the index is sound and of the log's salts;
/// else by the log alone. Reads the files beside the database, and opens nothing else.
LogVerdict judgeLog(const std::filesystem::path& file);

}  // namespace server
