#include "server/database_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace server {
namespace {

// The layout of SQLite's log and of its shared index, as its file format documents them.
constexpr std::size_t logHeaderSize = 32;
constexpr std::size_t frameHeaderSize = 24;
constexpr std::uint32_t logMagic = 0x377f0682;  // the low bit set means big-endian checksums
constexpr std::uint32_t logVersion = 3007000;
constexpr std::size_t indexHeaderSize = 48;  // kept twice, one copy after the other
constexpr std::size_t indexChecksummed = 40;

std::uint32_t bigEndian(std::span<const unsigned char> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

std::uint32_t littleEndian(std::span<const unsigned char> bytes, std::size_t at) {
  return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at]};
}

using Checksum = std::array<std::uint32_t, 2>;

/// SQLite's running sum over pairs of 32-bit words, whose length is a multiple of 8.
Checksum summed(Checksum sum, std::span<const unsigned char> bytes, bool big) {
  for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    sum[0] += (big ? bigEndian(bytes, at) : littleEndian(bytes, at)) + sum[1];
    sum[1] += (big ? bigEndian(bytes, at + 4) : littleEndian(bytes, at + 4)) + sum[0];
  }
  return sum;
}

std::vector<unsigned char> readUpTo(std::ifstream& in, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

/// How many frames the shared index says are committed to the log of these salts, if it says so soundly.
/// It is written only once the frames are on disk, and it is in the byte order of this machine.
std::optional<std::uint32_t> committedFrames(const std::filesystem::path& index,
                                             std::span<const unsigned char> salts) {
  std::ifstream in(index, std::ios::binary);
  const std::vector<unsigned char> both = readUpTo(in, 2 * indexHeaderSize);
  if (both.size() < 2 * indexHeaderSize) return std::nullopt;
  const std::span<const unsigned char> header = std::span(both).first(indexHeaderSize);
  const bool big = std::endian::native == std::endian::big;
  const auto word = [&](std::size_t at) { return big ? bigEndian(header, at) : littleEndian(header, at); };
  const Checksum sum = summed({0, 0}, header.first(indexChecksummed), big);
  const bool sound = std::ranges::equal(header, std::span(both).subspan(indexHeaderSize)) &&
                     header[12] == 1 && sum[0] == word(40) && sum[1] == word(44) &&
                     std::ranges::equal(header.subspan(32, 8), salts);
  return sound ? std::optional(word(16)) : std::nullopt;
}

/// Empty if the log is sound, or else what is wrong with it.
std::optional<std::string> logDamage(const std::filesystem::path& log, const std::filesystem::path& index) {
  std::ifstream in(log, std::ios::binary);
  const std::vector<unsigned char> header = readUpTo(in, logHeaderSize);
  if (header.empty()) return std::nullopt;
  const std::uint32_t magic = bigEndian(header, 0);
  const bool big = (magic & 1) != 0;
  const std::uint32_t pageSize = header.size() == logHeaderSize ? bigEndian(header, 8) : 0;
  const Checksum headerSum = summed({0, 0}, std::span(header).first(24), big);
  if (header.size() < logHeaderSize || (magic & ~1U) != logMagic || bigEndian(header, 4) != logVersion ||
      pageSize < 512 || pageSize > 65536 || !std::has_single_bit(pageSize) ||
      headerSum[0] != bigEndian(header, 24) || headerSum[1] != bigEndian(header, 28))
    return "the header of its log is damaged";
  const std::span<const unsigned char> salts = std::span(header).subspan(16, 8);
  // Read before the frames, so that frames committed meanwhile by another process are among those read.
  const std::optional<std::uint32_t> committed = committedFrames(index, salts);

  Checksum sum = headerSum;
  std::uint32_t frames = 0;  // of the sound run from the start
  std::uint32_t lastCommit = 0;
  bool broken = false;
  for (std::vector<unsigned char> frame = readUpTo(in, frameHeaderSize + pageSize);
       frame.size() == frameHeaderSize + pageSize; frame = readUpTo(in, frameHeaderSize + pageSize)) {
    const bool ours = std::ranges::equal(std::span(frame).subspan(8, 8), salts);
    if (broken) {
      if (ours) return "a frame of its log is damaged, and later ones would be lost";
      continue;
    }
    sum = summed(summed(sum, std::span(frame).first(8), big), std::span(frame).subspan(frameHeaderSize), big);
    if (!ours || bigEndian(frame, 0) == 0 || sum[0] != bigEndian(frame, 16) ||
        sum[1] != bigEndian(frame, 20)) {
      broken = true;
      continue;
    }
    ++frames;
    if (bigEndian(frame, 4) != 0) lastCommit = frames;
  }
  if (committed && *committed > lastCommit) return "its log ends before the last frame that was committed";
  return std::nullopt;
}

}  // namespace

DatabaseRefused::DatabaseRefused(const std::filesystem::path& file, int result, const std::string& what,
                                 const std::string& reason)
    : std::runtime_error("the database " + file.string() + ' ' +
                         (result == SQLITE_CORRUPT || result == SQLITE_NOTADB ? "is damaged" : what) + " (" +
                         reason + "); it is left as it is") {}

void checkLog(const std::filesystem::path& file) {
  const std::filesystem::path log = file.string() + "-wal";
  const auto headerOf = [&] {
    std::ifstream in(log, std::ios::binary);
    return readUpTo(in, logHeaderSize);
  };
  // Another process that shares the file may start the log afresh while it is read, over the frames of the
  // last generation; a new header tells, and then the log is read again.
  constexpr int mostReadings = 5;
  std::optional<std::string> damage;
  for (int reading = 0; reading < mostReadings; ++reading) {
    const std::vector<unsigned char> before = headerOf();
    damage = logDamage(log, file.string() + "-shm");
    if (!damage || headerOf() == before) break;
  }
  if (damage) throw DatabaseRefused(file, SQLITE_CORRUPT, "is damaged", *damage);
}

void expectWritable(sqlite3* database, const std::filesystem::path& file) {
  const int result = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw DatabaseRefused(file, result, "cannot be written", sqlite3_errmsg(database));
  sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void expectSound(sqlite3* database, const std::filesystem::path& file) {
  sqlite3_stmt* prepared = nullptr;
  int result = sqlite3_prepare_v2(database, "PRAGMA integrity_check(1)", -1, &prepared, nullptr);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
  if (result == SQLITE_OK) result = sqlite3_step(prepared);
  if (result != SQLITE_ROW) throw DatabaseRefused(file, result, "cannot be read", sqlite3_errmsg(database));
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
  std::string said = verdict != nullptr ? verdict : "no verdict";
  if (said == "ok") return;
  std::ranges::replace(said, '\n', ' ');
  throw DatabaseRefused(file, SQLITE_CORRUPT, "is damaged", said);
}

}  // namespace server
