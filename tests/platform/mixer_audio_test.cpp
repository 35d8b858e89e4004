/*
 * Plays sounds into a device that writes to a file, and judges them by the samples found there. A
 * test makes its clips with sox, opens the audio on the folder, starts sounds and calls record to
 * let a stretch of output pass; finish then closes the device and returns what was heard. The
 * device must be open before record, which measures the growing tape.
 */
#include "platform/desktop/mixer_audio.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Samples = std::vector<float>;

float peak(const Samples& samples) {
  float highest = 0;
  for (const float sample : samples) highest = std::max(highest, std::abs(sample));
  return highest;
}

/// Records what the mixer plays, through SDL's disk driver. Time is measured in sound recorded.
class MixerAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path() / "mixer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    tape = folder / "tape.raw";
    fs::create_directory(folder / "sounds");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", tape.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }

  void TearDown() override {
    // The device has to be closed before its tape is deleted with the folder.
    audio.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::remove_all(folder);
  }

  void makeClip(std::string_view file, std::string_view recipe) const {
    const auto command =
        fmt::format("sox -V1 -D -r 44100 -n -b 16 '{}' {}", (folder / file).string(), recipe);
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  /// An effect that stays at one level, so that the level of the mix tells which effects are sounding.
  void makeLevel(std::string_view name, double seconds, double level) const {
    // One cycle at 0.001 Hz takes 1000 seconds, so even a clip of 30 seconds stays within the
    // first half of the wave, at one constant value.
    makeClip(fmt::format("sounds/{}.wav", name), fmt::format("synth {} square 0.001 vol {}", seconds, level));
  }

  void record(double seconds) const {
    // Two float channels at 44100 frames a second make 352800 bytes a second, so 0.1 seconds are
    // 35280 bytes.
    const auto goal = static_cast<double>(fs::file_size(tape)) + seconds * 44100 * 2 * sizeof(float);
    while (static_cast<double>(fs::file_size(tape)) < goal)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  /// Closes the device and returns the left channel, from its first sound on.
  Samples finish() {
    audio.reset();
    std::ifstream file(tape, std::ios::binary);
    Samples left;
    for (float frame[2]; file.read(reinterpret_cast<char*>(frame), sizeof frame);) left.push_back(frame[0]);
    // A recording of nothing but silence comes back empty.
    left.erase(left.begin(), std::ranges::find_if(left, [](float sample) { return sample != 0; }));
    return left;
  }

  fs::path folder;
  fs::path tape;
  std::shared_ptr<Audio> audio;
  std::vector<std::string> log;
  // Declared after log and so destroyed before it, which keeps messages from reaching a vector
  // that is gone.
  LogRedirect redirect{[this](Severity, std::string_view text) { log.emplace_back(text); }};
};

TEST_F(MixerAudioTest, MusicLoopsWithoutAGapAtItsVolume) {
  makeClip("tune.ogg", "synth 0.1 sine 500 vol 0.8");
  audio = openAudio(folder);
  audio->setMusicVolume(0.5f);
  audio->playMusic("tune");
  record(0.6);

  const Samples heard = finish();
  ASSERT_GT(heard.size(), 20000U);
  // The crests of a 500 Hz sine, up or down, come every 44.1 samples, so a window of 50 holds one
  // unless there is a gap. 19000 samples cover the clip of 0.1 seconds about four times.
  for (auto at = heard.begin(); at < heard.begin() + 19000; at += 50)
    ASSERT_NEAR(peak({at, at + 50}), 0.4, 0.08) << "at sample " << at - heard.begin();
}

TEST_F(MixerAudioTest, StartsOfOneEffectInTheSameInstantCountOnce) {
  makeLevel("tick", 0.005, 0.2);
  audio = openAudio(folder);
  for (int i = 0; i < 20; ++i) audio->playEffect("sounds/tick", 1);
  record(0.1);
  // Twenty starts added together would give 4.
  EXPECT_NEAR(peak(finish()), 0.2, 0.001);
}

TEST_F(MixerAudioTest, AFrequentEffectIsCappedAndLeavesARareOneItsChannelAndVolume) {
  makeLevel("frequent", 30, 0.02);
  makeLevel("rare", 30, 0.6);
  audio = openAudio(folder);
  for (int i = 0; i < 12; ++i) {
    audio->playEffect("sounds/frequent", 1);
    // Comes after seven starts of the frequent effect, when its four places are already taken.
    if (i == 6) audio->playEffect("sounds/rare", 0.5f);
    record(0.08);
  }
  // The clips last 30 seconds, so none ends by itself; twelve uncapped starts would add 0.24 in
  // place of 0.08.
  EXPECT_NEAR(peak(finish()), 4 * 0.02 + 0.5 * 0.6, 0.001);
}

TEST_F(MixerAudioTest, ALoudMixIsTurnedDownRatherThanClipped) {
  makeClip("sounds/a.wav", "synth 10 sine 441 vol 0.9");
  makeLevel("b", 10, 0.9);
  audio = openAudio(folder);
  // The sine and the constant level reach 0.9 + 0.9 = 1.8 together, well above full scale.
  audio->playEffect("sounds/a", 1);
  audio->playEffect("sounds/b", 1);
  record(0.5);

  const Samples heard = finish();
  const float highest = peak(heard);
  EXPECT_LT(highest, 1);
  // Clipping would leave half of each wave flat at the top.
  EXPECT_LT(std::ranges::count_if(heard, [&](float sample) { return sample > highest - 0.01f; }),
            std::ranges::count_if(heard, [](float sample) { return sample != 0; }) / 5);
}

TEST_F(MixerAudioTest, SuspendingHoldsAnEffectAndResumingPlaysTheRestOfIt) {
  makeLevel("note", 30, 0.5);
  audio = openAudio(folder);
  audio->playEffect("sounds/note", 1);
  record(0.1);
  audio->setSuspended(true);
  record(0.3);
  audio->setSuspended(false);
  record(0.1);

  const Samples heard = finish();
  const auto held = std::ranges::find(heard, 0.f);
  const auto resumed = std::find_if(held, heard.end(), [](float sample) { return sample != 0; });
  ASSERT_NE(resumed, heard.end());
  // A pause of 0.3 seconds is 13230 samples; the lower bound leaves room for sound that was
  // already on its way to the device.
  EXPECT_GT(resumed - held, 10000);
}

TEST_F(MixerAudioTest, MissingAndBrokenClipsAreLoggedOnceByName) {
  std::ofstream(folder / "sounds/broken.wav") << "no sound in here";
  audio = openAudio(folder);
  for (int i = 0; i < 2; ++i) {
    audio->playEffect("sounds/broken", 1);
    audio->playEffect("sounds/absent", 1);
    audio->playMusic("music/absent");
  }
  ASSERT_EQ(log.size(), 3U);
  EXPECT_NE(log[0].find("sounds/broken"), std::string::npos);
  EXPECT_NE(log[1].find("sounds/absent"), std::string::npos);
  EXPECT_NE(log[2].find("music/absent"), std::string::npos);
}

TEST_F(MixerAudioTest, WithoutADeviceItLogsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio = openAudio(folder);
  audio->playMusic("music/absent");
  audio->playEffect("sounds/absent", 1);
  // One line for the whole test: the absent clips add none, though with a working device each
  // would be logged by name.
  EXPECT_EQ(log.size(), 1U);
}

}  // namespace
}  // namespace platform
