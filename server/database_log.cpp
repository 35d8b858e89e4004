#include "server/database_log.h"

#include <algorithm>
#include <bit>
#include <span>

namespace server {
namespace {

namespace fs = std::filesystem;

// The log's header and frames, as SQLite's file format lays them out; their words are big-endian.
constexpr std::size_t logHeaderSize = 32;
constexpr std::size_t logMagic = 0;  // 0x377f0682, or 0x377f0683 for big-endian checksums
constexpr std::size_t logVersion = 4;
constexpr std::size_t logPageSize = 8;
constexpr std::size_t logSalts = 16;
constexpr std::size_t logChecksum = 24;
constexpr std::uint32_t logMagicValue = 0x377f0682;
constexpr std::uint32_t logVersionValue = 3007000;

constexpr std::size_t frameHeaderSize = 24;
constexpr std::size_t framePage = 0;
constexpr std::size_t frameCommitSize = 4;
constexpr std::size_t frameSalts = 8;
constexpr std::size_t frameChecksum = 16;

// The index's header, kept twice, one copy after the other, and the checkpoint's record after them; their
// words are in the byte order of the machine that wrote them.
constexpr std::size_t indexHeaderSize = 48;
constexpr std::size_t indexIsInit = 12;
constexpr std::size_t indexMaxFrame = 16;
constexpr std::size_t indexSalts = 32;
constexpr std::size_t indexChecksum = 40;
constexpr std::size_t indexBackfill = 2 * indexHeaderSize;
constexpr std::size_t indexRead = indexBackfill + 4;

using Bytes = std::span<const unsigned char>;
using Checksum = std::array<std::uint32_t, 2>;

std::uint32_t bigEndian(Bytes bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

std::uint32_t littleEndian(Bytes bytes, std::size_t at) {
  return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at]};
}

std::uint32_t word(Bytes bytes, std::size_t at, bool big) {
  return big ? bigEndian(bytes, at) : littleEndian(bytes, at);
}

/// SQLite's running sum over pairs of 32-bit words, whose length is a multiple of 8.
Checksum summed(Checksum sum, Bytes bytes, bool big) {
  for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    sum[0] += word(bytes, at, big) + sum[1];
    sum[1] += word(bytes, at + 4, big) + sum[0];
  }
  return sum;
}

std::vector<unsigned char> readUpTo(std::ifstream& in, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

Salts saltsAt(Bytes bytes, std::size_t at) {
  Salts salts{};
  std::ranges::copy(bytes.subspan(at, salts.size()), salts.begin());
  return salts;
}

/// SQLite adds one to the first salt, a big-endian word, each time that it starts the log afresh, and it
/// does so only once every committed frame has been copied into the file.
bool laterGeneration(const Salts& later, const Salts& earlier) {
  const std::uint32_t ahead = bigEndian(later, 0) - bigEndian(earlier, 0);
  return ahead != 0 && ahead < (1U << 31U);
}

bool missingOrEmpty(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error || size == 0;
}

}  // namespace

std::optional<LogIndex> readLogIndex(const std::filesystem::path& index) {
  std::ifstream in(index, std::ios::binary);
  const std::vector<unsigned char> bytes = readUpTo(in, indexRead);
  if (bytes.size() < indexRead) return std::nullopt;
  const Bytes header = Bytes(bytes).first(indexHeaderSize);
  const bool big = std::endian::native == std::endian::big;
  const Checksum sum = summed({0, 0}, header.first(indexChecksum), big);
  if (!std::ranges::equal(header, Bytes(bytes).subspan(indexHeaderSize, indexHeaderSize)) ||
      header[indexIsInit] != 1 || sum[0] != word(header, indexChecksum, big) ||
      sum[1] != word(header, indexChecksum + 4, big))
    return std::nullopt;
  return LogIndex{.committed = word(header, indexMaxFrame, big),
                  .copied = word(bytes, indexBackfill, big),
                  .salts = saltsAt(header, indexSalts)};
}

LogReader::LogReader(const std::filesystem::path& log) : in_(log, std::ios::binary) {
  const std::vector<unsigned char> header = readUpTo(in_, logHeaderSize);
  empty_ = header.empty();
  if (header.size() < logHeaderSize) return;
  const std::uint32_t magic = bigEndian(header, logMagic);
  bigEndianSums_ = (magic & 1U) != 0;
  pageSize_ = bigEndian(header, logPageSize);
  chainSum_ = summed({0, 0}, Bytes(header).first(logChecksum), bigEndianSums_);
  lastSum_ = chainSum_;
  salts_ = saltsAt(header, logSalts);
  headerSound_ = (magic & ~1U) == logMagicValue && bigEndian(header, logVersion) == logVersionValue &&
                 pageSize_ >= 512 && pageSize_ <= 65536 && std::has_single_bit(pageSize_) &&
                 chainSum_[0] == bigEndian(header, logChecksum) &&
                 chainSum_[1] == bigEndian(header, logChecksum + 4);
}

std::optional<LogFrame> LogReader::next() {
  if (!headerSound_) return std::nullopt;
  std::vector<unsigned char> bytes = readUpTo(in_, frameHeaderSize + pageSize_);
  if (bytes.size() < frameHeaderSize + pageSize_) return std::nullopt;
  const Bytes frame(bytes);
  const auto sumFrom = [&](Checksum sum) {
    return summed(summed(sum, frame.first(8), bigEndianSums_), frame.subspan(frameHeaderSize),
                  bigEndianSums_);
  };
  const Checksum stored{bigEndian(frame, frameChecksum), bigEndian(frame, frameChecksum + 4)};
  const bool ours = std::ranges::equal(frame.subspan(frameSalts, salts_.size()), salts_);
  const std::uint32_t page = bigEndian(frame, framePage);
  LogFrame read{.page = page,
                .pagesAfterCommit = bigEndian(frame, frameCommitSize),
                .sound = ours && page != 0 && sumFrom(lastSum_) == stored,
                .chained = false,
                .content = {}};
  if (chained_) {
    chainSum_ = sumFrom(chainSum_);
    chained_ = ours && page != 0 && chainSum_ == stored;
  }
  read.chained = chained_;
  lastSum_ = stored;
  bytes.erase(bytes.begin(), bytes.begin() + frameHeaderSize);
  read.content = std::move(bytes);
  return read;
}

LogVerdict judgeLog(const std::filesystem::path& file) {
  // The index is read first: the frames that it records were on disk before it was written, and stay there
  // while the log keeps its salts.
  const std::optional<LogIndex> index = readLogIndex(file.string() + "-shm");
  LogReader log(file.string() + "-wal");
  const bool uncopied = index && index->committed > index->copied;
  if (log.empty()) {
    if (uncopied)
      return {
          "its log is missing or empty, where its index records committed frames that are "
          "not in the file yet",
          0};
    return {};
  }
  if (!log.headerSound()) {
    if (uncopied || !index) return {"the header of its log is damaged", 0};
    return {};
  }
  const bool byIndex = index && index->salts == log.salts();
  if (index && !byIndex && uncopied && !laterGeneration(log.salts(), index->salts))
    return {
        "its log is not of the generation that its index records, whose committed frames are not in the "
        "file yet",
        0};

  LogVerdict verdict;
  std::uint32_t frames = 0;
  for (std::optional<LogFrame> frame = log.next(); frame; frame = log.next()) {
    ++frames;
    if (byIndex) {
      // Frames past those committed are a killed writer's, never acknowledged, and SQLite drops them.
      if (frames > index->committed) break;
      if (!frame->chained && !verdict.damage) verdict.damage = "a committed frame of its log is damaged";
    } else if (frame->sound && frame->pagesAfterCommit != 0) {
      // With no index to go by, a whole transaction after a damaged frame is taken for a committed one.
      if (!frame->chained && !verdict.damage)
        verdict.damage = "a frame of its log is damaged, and the commits after it would be lost";
      verdict.committed = frames;
    }
  }
  if (byIndex) {
    if (frames < index->committed && !verdict.damage)
      verdict.damage = "its log ends before the last frame that was committed";
    verdict.committed = std::min(frames, index->committed);
  }
  if (verdict.committed > 0 && missingOrEmpty(file) && !verdict.damage)
    verdict.damage = "its file is missing or empty, beside a log of committed transactions";
  return verdict;
}

}  // namespace server
