#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/numeric.h"

namespace platform {
namespace {

constexpr int sampleRate = 44100;
constexpr int speakers = 2;
constexpr int bufferFrames = 512;

// Each effect has channels of its own, so a frequent one cannot crowd out a rare one.
constexpr int voicesPerEffect = 4;
// Starts of one effect that lie closer than these 30 ms are heard as a single, louder one.
constexpr std::int64_t restartFrames = sampleRate * 30 / 1000;

int mixerVolume(float volume) { return toInt(std::round(clamp01(volume) * MIX_MAX_VOLUME)); }

struct DeviceError : std::runtime_error {
  DeviceError() : std::runtime_error(SDL_GetError()) {}
};

struct Free {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

/// Ducks the mix for a moment wherever it would clip, and leaves it untouched otherwise.
class Limiter {
 public:
  void process(std::span<float> samples) {
    for (std::size_t i = 0; i + 1 < samples.size(); i += speakers) {
      peak_ = std::max({ceiling, peak_ * release, std::abs(samples[i]), std::abs(samples[i + 1])});
      samples[i] *= ceiling / peak_;
      samples[i + 1] *= ceiling / peak_;
    }
  }

 private:
  static constexpr float ceiling = 0.95f;
  static constexpr float release = 0.9999f;  // per frame: 6 dB in 0.16 s
  float peak_ = ceiling;
};

class Subsystem {
 public:
  Subsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw DeviceError();
  }
  ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
};

class Device {
 public:
  Device() {
    // Mixed as floats, a sum beyond full scale reaches the limiter intact.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, speakers, bufferFrames, nullptr, 0) != 0)
      throw DeviceError();
    Mix_SetPostMix(finishBuffer, this);
  }
  ~Device() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] std::int64_t framesMixed() const { return framesMixed_; }

 private:
  /// Runs on the audio thread.
  static void finishBuffer(void* self, Uint8* bytes, int size) {
    auto& device = *static_cast<Device*>(self);
    const std::span samples(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(size) / sizeof(float));
    device.limiter_.process(samples);
    device.framesMixed_ += std::ssize(samples) / speakers;
  }

  Subsystem subsystem_;
  Limiter limiter_;
  std::atomic<std::int64_t> framesMixed_ = 0;
};

class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(std::filesystem::path assetFolder) : assetFolder_(std::move(assetFolder)) {
    std::error_code unreadable;  // then each effect is reported when it is first asked for
    for (const auto& entry : std::filesystem::directory_iterator(assetFolder_ / "sounds", unreadable))
      if (entry.path().extension() == ".wav") loadEffect(entry.path());
    Mix_AllocateChannels(std::max(channelsTaken(), 1));
  }

  void playMusic(std::string_view clip) override {
    const auto file = assetFolder_ / fmt::format("{}.ogg", clip);
    stopMusic();
    music_.reset(Mix_LoadMUS(file.c_str()));
    if (!music_ || Mix_PlayMusic(music_.get(), -1) != 0) reportOnce(clip, Mix_GetError());
    if (suspended_) Mix_PauseMusic();
  }

  void stopMusic() override { Mix_HaltMusic(); }

  void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

  void playEffect(std::string_view clip, float volume) override {
    const auto found = effects_.find(clip);
    if (found == effects_.end()) {
      reportOnce(clip, "there is no such effect");
      return;
    }
    Effect& effect = found->second;
    if (suspended_ || device_.framesMixed() < effect.restartAt) return;

    // The voices take turns, so the one that gives way is the oldest and has died down the most.
    const int channel = effect.firstChannel + effect.nextVoice;
    effect.nextVoice = (effect.nextVoice + 1) % voicesPerEffect;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, effect.chunk.get(), 0);
    effect.restartAt = device_.framesMixed() + restartFrames;
  }

  void setSuspended(bool suspended) override {
    suspended_ = suspended;
    if (suspended) {
      Mix_PauseMusic();
      Mix_Pause(-1);
    } else {
      Mix_ResumeMusic();
      Mix_Resume(-1);
    }
  }

 private:
  struct Effect {
    std::unique_ptr<Mix_Chunk, Free> chunk;
    int firstChannel = 0;
    int nextVoice = 0;
    std::int64_t restartAt = 0;  // in frames mixed
  };

  [[nodiscard]] int channelsTaken() const { return static_cast<int>(effects_.size()) * voicesPerEffect; }

  void loadEffect(const std::filesystem::path& file) {
    const std::string clip = "sounds/" + file.stem().string();
    std::unique_ptr<Mix_Chunk, Free> chunk(Mix_LoadWAV(file.c_str()));
    if (chunk)
      effects_.emplace(clip, Effect{.chunk = std::move(chunk), .firstChannel = channelsTaken()});
    else
      reportOnce(clip, Mix_GetError());
  }

  void reportOnce(std::string_view clip, std::string_view reason) {
    if (reported_.emplace(clip).second) logError(fmt::format("Cannot play {}: {}", clip, reason));
  }

  Device device_;  // first, so that it outlives the clips
  std::filesystem::path assetFolder_;
  std::unique_ptr<Mix_Music, Free> music_;
  std::map<std::string, Effect, std::less<>> effects_;
  std::set<std::string> reported_;
  bool suspended_ = false;
};

}  // namespace

std::shared_ptr<Audio> openAudio(const std::filesystem::path& assetFolder) {
  try {
    return std::make_shared<MixerAudio>(assetFolder);
  } catch (const DeviceError& error) {
    logMessage(fmt::format("No audio device, so there will be no sound: {}", error.what()));
    return std::make_shared<Audio>();
  }
}

}  // namespace platform
