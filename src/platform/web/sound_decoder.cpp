// The browser's sound decoder: a small program of its own beside the game's, which the page fetches once the
// first input has started the sound, so that nothing of it is fetched before the title. It decodes the site's
// Ogg Vorbis a slice at a time, for host/sound.js; a clip is named by the id that `pelka_clip_open` gives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/web/host.h"
#include "platform/web/vorbis_stream.h"

namespace {

using platform::VorbisStream;

// More than the game's tunes and effects need, which are stereo and mono.
constexpr int mostChannels = 8;

/// A clip that the page is decoding, with the planes of its last slice one after another.
struct Clip {
  std::unique_ptr<VorbisStream> stream;
  std::vector<float> slice;
  int sliceFrames = 0;
};

std::vector<std::uint8_t> nextFile;
std::vector<std::unique_ptr<Clip>> clips;  // by id; null where a clip was closed

Clip* clipOf(std::int32_t id) {
  return id >= 0 && id < std::ssize(clips) ? clips[static_cast<std::size_t>(id)].get() : nullptr;
}

}  // namespace

/// Makes room for the next clip's file of `size` bytes, which the page copies in before `pelka_clip_open`.
PELKA_EXPORT(pelka_clip_room) std::uint8_t* clipRoom(std::size_t size) {
  nextFile.assign(size, 0);
  return nextFile.data();
}

/// Opens the file in the room as a clip that decodes `sliceFrames` sample frames at a call; -1 when the file
/// is not Ogg Vorbis.
PELKA_EXPORT(pelka_clip_open) std::int32_t clipOpen(std::int32_t sliceFrames) {
  auto stream = VorbisStream::open(std::move(nextFile));
  nextFile = {};
  if (!stream || stream->channels() > mostChannels || sliceFrames <= 0) return -1;
  auto clip = std::make_unique<Clip>();
  clip->slice.resize(static_cast<std::size_t>(sliceFrames) * static_cast<std::size_t>(stream->channels()));
  clip->sliceFrames = sliceFrames;
  clip->stream = std::move(stream);
  std::size_t id = 0;
  while (id < clips.size() && clips[id]) ++id;
  if (id == clips.size()) clips.emplace_back();
  clips[id] = std::move(clip);
  return static_cast<std::int32_t>(id);
}

PELKA_EXPORT(pelka_clip_channels) std::int32_t clipChannels(std::int32_t id) {
  const Clip* clip = clipOf(id);
  return clip ? clip->stream->channels() : 0;
}

/// Sample frames a second.
PELKA_EXPORT(pelka_clip_rate) std::int32_t clipRate(std::int32_t id) {
  const Clip* clip = clipOf(id);
  return clip ? clip->stream->sampleRate() : 0;
}

/// Decodes the next slice into the planes at `pelka_clip_slice`, and gives the frames decoded: fewer at the
/// end, then 0. With `loop`, the clip's start follows its end within the slice.
PELKA_EXPORT(pelka_clip_decode) std::int32_t clipDecode(std::int32_t id, std::int32_t loop) {
  Clip* clip = clipOf(id);
  if (!clip) return 0;
  std::array<float*, mostChannels> planes{};
  const auto channels = static_cast<std::size_t>(clip->stream->channels());
  for (std::size_t channel = 0; channel < channels; ++channel)
    planes[channel] = clip->slice.data() + channel * static_cast<std::size_t>(clip->sliceFrames);
  return clip->stream->decode(std::span(planes.data(), channels), clip->sliceFrames, loop != 0);
}

/// The planes of the last slice, each `sliceFrames` long, one channel after another.
PELKA_EXPORT(pelka_clip_slice) const float* clipSlice(std::int32_t id) {
  const Clip* clip = clipOf(id);
  return clip ? clip->slice.data() : nullptr;
}

PELKA_EXPORT(pelka_clip_close) void clipClose(std::int32_t id) {
  if (clipOf(id)) clips[static_cast<std::size_t>(id)].reset();
}

/// Bytes that the open clips hold.
PELKA_EXPORT(pelka_clip_memory) double clipMemory() {
  std::size_t bytes = nextFile.capacity();
  for (const auto& clip : clips)
    if (clip) bytes += clip->stream->memory() + clip->slice.capacity() * sizeof(float) + sizeof(Clip);
  return static_cast<double>(bytes);
}
