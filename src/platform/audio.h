#pragma once

#include <string_view>

namespace platform {

/// One music player and any number of overlapping effects. Clips are named by their path below the assets
/// folder, without the ending; volumes run from 0 to 1. This base plays nothing.
class Audio {
 public:
  virtual ~Audio() = default;

  /// Plays the clip from its start, in a loop.
  virtual void playMusic(std::string_view /*clip*/) {}
  virtual void stopMusic() {}
  virtual void setMusicVolume(float /*volume*/) {}
  virtual void playEffect(std::string_view /*clip*/, float /*volume*/) {}
  /// Holds all sound while the game stands still.
  virtual void setSuspended(bool /*suspended*/) {}
};

}  // namespace platform
