#pragma once

#include <string_view>

#include "core/prelude.h"
#include "core/sfx.h"
#include "platform/object.h"

namespace pelka {

enum class Music { Camp, Battle, Boss };

/// The loudness of one channel: two bits of `ps.C_config`, the high one first.
class VolumeCode {
 public:
  static VolumeCode music();
  static VolumeCode effects();

  [[nodiscard]] bool isOff() const { return value() == 0; }
  [[nodiscard]] float volume() const;
  [[nodiscard]] std::string_view label() const;
  /// OFF, 30%, 60%, 100% and round again.
  void stepUp();

 private:
  explicit VolumeCode(int highEntry) : highEntry_(highEntry) {}
  [[nodiscard]] int value() const;

  int highEntry_;
};

/// The first object of its kind stays for the whole run; later ones remove themselves.
template <class Self>
class SingleInstance : public Object {
 public:
  static inline Self* instance = nullptr;

  ~SingleInstance() override {
    if (isInstance_) instance = nullptr;
  }

 protected:
  void claim(Self& self) {
    if (instance) return destroy();
    instance = &self;
    isInstance_ = true;
    keepAcrossScenes();
  }

 private:
  bool isInstance_ = false;
};

class soundController : public SingleInstance<soundController> {
 public:
  soundController();

  static void setaudioVolume();
  /// At "OFF" the music still runs, so that it can be turned up.
  static void soundPlay(Music clip);
  static void soundStop();
};

class seController : public SingleInstance<seController> {
 public:
  seController();

  void setaudioVolume();
  void _playSe(Sfx effect) const;

 private:
  float volume_ = 0;
};

/// Makes both controllers follow the volume codes.
void applyVolumes();

namespace Util {
void playSe(Sfx effect);
}

}  // namespace pelka
