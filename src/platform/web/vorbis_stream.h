#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct stb_vorbis;

namespace platform {

/// An Ogg Vorbis file decoded a slice at a time into one plane of floats for each channel, so that the page
/// needs no codec of the browser's and no frame waits for a whole tune. Plain C++, so that a native test can
/// hold it beside another decoder.
class VorbisStream {
 public:
  /// Keeps the file's bytes; null when they are not Ogg Vorbis.
  static std::unique_ptr<VorbisStream> open(std::vector<std::uint8_t> file);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Sample frames once through.
  std::int64_t frames() const { return frames_; }

  /// Decodes up to `most` frames into `planes`, one for each channel, each with room for `most`, and gives
  /// how many it decoded. With `loop`, the file's first frame follows its last one at once, so that only a
  /// damaged or empty file gives fewer than `most`; without, the end gives fewer and then 0.
  int decode(std::span<float* const> planes, int most, bool loop);

  /// Bytes held: the file, and the decoder's tables.
  std::size_t memory() const;

 private:
  explicit VorbisStream(std::vector<std::uint8_t> file);

  std::vector<std::uint8_t> file_;
  stb_vorbis* decoder_ = nullptr;
  int channels_ = 0, sampleRate_ = 0;
  std::int64_t frames_ = 0;
  std::size_t tables_ = 0;
};

}  // namespace platform
