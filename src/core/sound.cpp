/*
 * Sends music and effects to the audio service at the loudness held in `ps.C_config`. The music
 * volume is set again whenever a clip starts, while seController keeps a copy of its own, so a
 * change by stepUp needs applyVolumes to take effect at once. A seController must exist before
 * applyVolumes or playSe runs, since both go through its instance.
 */
#include "core/sound.h"

#include "core/ps.h"
#include "platform/services.h"

namespace pelka {
namespace {

constexpr std::array<std::string_view, 3> musicClips{"music/camp", "music/battle", "music/boss"};

}  // namespace

VolumeCode VolumeCode::music() { return VolumeCode(Config::MusicHigh); }
VolumeCode VolumeCode::effects() { return VolumeCode(Config::EffectsHigh); }

int VolumeCode::value() const {
  return (ps.C_config[highEntry_] ? 2 : 0) + (ps.C_config[highEntry_ + 1] ? 1 : 0);
}

// The codes 0 to 3 give 0, 0.2, 0.4 and 0.6, so the label 100% stands for 0.6.
float VolumeCode::volume() const { return 0.2f * static_cast<float>(value()); }

std::string_view VolumeCode::label() const { return std::array{"OFF", "30%", "60%", "100%"}[value()]; }

void VolumeCode::stepUp() {  // NOLINT(readability-make-member-function-const): it changes what it stands for.
  // After 3 comes 4, whose two low bits are clear, which wraps the code round to OFF.
  const int next = value() + 1;
  ps.C_config[highEntry_] = (next & 2) != 0;
  ps.C_config[highEntry_ + 1] = (next & 1) != 0;
}

soundController::soundController() {
  setaudioVolume();
  claim(*this);
}

void soundController::setaudioVolume() { services().audio->setMusicVolume(VolumeCode::music().volume()); }

void soundController::soundPlay(Music clip) {
  setaudioVolume();
  services().audio->playMusic(musicClips[static_cast<std::size_t>(clip)]);
}

void soundController::soundStop() { services().audio->stopMusic(); }

seController::seController() {
  setaudioVolume();
  claim(*this);
}

void seController::setaudioVolume() { volume_ = VolumeCode::effects().volume(); }

void seController::_playSe(Sfx effect) const {
  if (!VolumeCode::effects().isOff())
    services().audio->playEffect(sfxClips[static_cast<std::size_t>(effect)], volume_);
}

void applyVolumes() {
  soundController::setaudioVolume();
  seController::instance->setaudioVolume();
}

void Util::playSe(Sfx effect) { seController::instance->_playSe(effect); }

}  // namespace pelka
