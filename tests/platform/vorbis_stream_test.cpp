// The browser decodes the game's Ogg Vorbis with the program's own decoder, a slice at a time; what it gives
// must be what sox decodes, sample for sample, and a tune must run on into its start with nothing between.

#include "platform/web/vorbis_stream.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/window.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Interleaved frames, as another decoder reads the file.
std::vector<float> decodedBySox(const fs::path& file, const support::TempFolder& folder) {
  const fs::path raw = folder / "decoded.f32";
  const auto command = fmt::format("sox -V1 '{}' -t f32 '{}'", file.string(), raw.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const auto bytes = readFile(raw);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<std::uint8_t*>(samples.data()));
  return samples;
}

/// Interleaved frames, decoded `slice` frames at a call until `frames` are in or the stream ends.
std::vector<float> decodedByStream(VorbisStream& stream, int slice, std::int64_t frames, bool loop) {
  const int channels = stream.channels();
  std::vector<std::vector<float>> planes(channels, std::vector<float>(slice));
  std::vector<float*> at(channels);
  std::transform(planes.begin(), planes.end(), at.begin(), [](auto& plane) { return plane.data(); });
  std::vector<float> samples;
  while (std::ssize(samples) < frames * channels) {
    const int got = stream.decode(at, slice, loop);
    if (got == 0) break;
    for (int frame = 0; frame < got; ++frame)
      for (int channel = 0; channel < channels; ++channel) samples.push_back(planes[channel][frame]);
  }
  return samples;
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float largest = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// The tunes as the game renders them, in stereo, and an effect in mono, as the browser's site encodes them.
class VorbisStreamTest : public testing::Test {
 protected:
  support::TempFolder folder;

  fs::path monoEffect() const {
    fs::path file = folder / "effect.ogg";
    const auto command = fmt::format(
        "sox -V1 -n -r 44100 -c 1 -C 5 '{}' synth 0.37 sine 300:2000 fade 0 0.37 0.1", file.string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file;
  }
};

TEST_F(VorbisStreamTest, DecodesEachTuneAndAnEffectAsSoxDoes) {
  std::vector<fs::path> files{monoEffect()};
  for (const auto& entry : fs::directory_iterator(assetFolder() / "music")) files.push_back(entry.path());
  ASSERT_GE(files.size(), 4U);
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    auto stream = VorbisStream::open(readFile(file));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->sampleRate(), 44100);
    const auto expected = decodedBySox(file, folder);
    ASSERT_EQ(expected.size() % stream->channels(), 0U);
    EXPECT_EQ(stream->frames() * stream->channels(), std::ssize(expected));
    // A slice of an odd length, so that slices and the decoder's own blocks never line up.
    const auto decoded = decodedByStream(*stream, 1001, stream->frames() + 5000, false);
    ASSERT_EQ(decoded.size(), expected.size());
    // sox reads Vorbis as 16-bit samples, so the two agree to within a few steps of those.
    EXPECT_LT(largestDifference(decoded, expected), 1e-4F);
    std::vector<float*> planes(stream->channels(), nullptr);
    EXPECT_EQ(stream->decode(planes, 64, false), 0) << "frames after the end";
  }
}

TEST_F(VorbisStreamTest, RunsFromTheEndOfATuneIntoItsStartWithNothingBetween) {
  const fs::path tune = assetFolder() / "music/boss.ogg";
  auto stream = VorbisStream::open(readFile(tune));
  ASSERT_NE(stream, nullptr);
  const std::int64_t frames = stream->frames();
  const auto once = decodedByStream(*stream, 4096, frames, false);
  auto looping = VorbisStream::open(readFile(tune));
  const auto twice = decodedByStream(*looping, 2999, 2 * frames + 3000, true);
  ASSERT_GE(std::ssize(twice), (2 * frames + 3000) * 2);
  const std::vector<float> first(twice.begin(), twice.begin() + std::ssize(once));
  const std::vector<float> second(twice.begin() + std::ssize(once), twice.begin() + 2 * std::ssize(once));
  EXPECT_EQ(first, once);
  EXPECT_EQ(second, once);
  EXPECT_EQ(
      std::vector<float>(twice.begin() + 2 * std::ssize(once), twice.begin() + 2 * std::ssize(once) + 6000),
      std::vector<float>(once.begin(), once.begin() + 6000));
}

TEST_F(VorbisStreamTest, RefusesWhatIsNotOggVorbisAndEndsWhereAFileIsCut) {
  const fs::path tune = assetFolder() / "music/camp.ogg";
  auto whole = readFile(tune);
  const fs::path wave = folder / "effect.wav";
  ASSERT_EQ(std::system(fmt::format("sox -V1 -n -r 44100 '{}' synth 0.1 sine 440", wave.string()).c_str()),
            0);
  EXPECT_EQ(VorbisStream::open({}), nullptr);
  EXPECT_EQ(VorbisStream::open(readFile(wave)), nullptr);
  EXPECT_EQ(VorbisStream::open(std::vector<std::uint8_t>(whole.begin(), whole.begin() + 3000)), nullptr)
      << "a file cut within its headers";
  // Cut in the middle of its sound, the file decodes up to the cut, and loops from there to its start.
  const std::vector<std::uint8_t> half(whole.begin(), whole.begin() + std::ssize(whole) / 2);
  auto stream = VorbisStream::open(half);
  ASSERT_NE(stream, nullptr);
  const auto decoded = decodedByStream(*stream, 4096, 1 << 30, false);
  const std::int64_t reached = std::ssize(decoded) / 2;
  EXPECT_GT(reached, stream->sampleRate() * 20);
  EXPECT_LT(reached, stream->sampleRate() * 48);
  auto complete = VorbisStream::open(whole);
  const auto expected = decodedByStream(*complete, 4096, reached, false);
  // The last block before the cut lacks the next one's overlap.
  const std::vector<float> sound(decoded.begin(), decoded.end() - 2 * 2048);
  EXPECT_EQ(largestDifference(sound, expected), 0) << "frames up to the cut";
  auto looping = VorbisStream::open(half);
  const auto twice = decodedByStream(*looping, 4096, reached + 4096, true);
  EXPECT_EQ(std::vector<float>(twice.begin() + reached * 2, twice.begin() + reached * 2 + 200),
            std::vector<float>(decoded.begin(), decoded.begin() + 200));
}

}  // namespace
}  // namespace platform
