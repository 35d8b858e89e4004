/*
 * Plays an Ogg Vorbis file out of memory through stb_vorbis, whose implementation is compiled into
 * this unit. `open` makes the decoder and reads its figures once; `decode` then moves that one
 * decoder forward, so successive calls continue where the last one stopped. The decoder reads
 * straight from `file_`, whose bytes must therefore stay unchanged and in place until the
 * destructor has closed it.
 */
#include "platform/web/vorbis_stream.h"

#include <algorithm>
#include <array>

// The browser's C library declares alloca apart, and the decoder expects it beside malloc.
#include <alloca.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace platform {

VorbisStream::VorbisStream(std::vector<std::uint8_t> file) : file_(std::move(file)) {}

VorbisStream::~VorbisStream() {
  if (decoder_) stb_vorbis_close(decoder_);
}

std::unique_ptr<VorbisStream> VorbisStream::open(std::vector<std::uint8_t> file) {
  // The decoder takes the length as an int, so a larger file must be turned away before the cast
  // below.
  if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(file)));
  int error = 0;
  stb_vorbis* decoder =
      stb_vorbis_open_memory(stream->file_.data(), static_cast<int>(stream->file_.size()), &error, nullptr);
  if (!decoder) return nullptr;
  stream->decoder_ = decoder;
  const stb_vorbis_info info = stb_vorbis_get_info(decoder);
  stream->channels_ = info.channels;
  stream->sampleRate_ = static_cast<int>(info.sample_rate);
  stream->frames_ = stb_vorbis_stream_length_in_samples(decoder);
  stream->tables_ = info.setup_memory_required;
  // The stream already owns the decoder here, so this return closes it too.
  if (stream->channels_ < 1 || stream->sampleRate_ < 1) return nullptr;
  return stream;
}

int VorbisStream::decode(std::span<float* const> planes, int most, bool loop) {
  if (std::ssize(planes) < channels_ || most <= 0) return 0;
  // A copy of the plane pointers, moved on after each read, because the decoder writes from the
  // start of what it is given.
  std::array<float*, STB_VORBIS_MAX_CHANNELS> at{};
  std::copy_n(planes.begin(), channels_, at.begin());
  int done = 0;
  // A second empty read in a row is a file with nothing to loop.
  bool rewound = false;
  while (done < most) {
    const int got = stb_vorbis_get_samples_float(decoder_, channels_, at.data(), most - done);
    if (got > 0) {
      done += got;
      for (int channel = 0; channel < channels_; ++channel) at[channel] += got;
      rewound = false;
      continue;
    }
    // With 100 frames left and 256 wanted, the first read gives 100, the next gives 0 and rewinds,
    // and the third goes on at index 100.
    if (!loop || rewound || !stb_vorbis_seek_start(decoder_)) break;
    rewound = true;
  }
  return done;
}

std::size_t VorbisStream::memory() const {
  return file_.capacity() + tables_ + sizeof(stb_vorbis) + sizeof(*this);
}

}  // namespace platform
