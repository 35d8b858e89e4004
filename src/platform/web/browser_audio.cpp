/*
 * Passes each audio call straight on to the page and keeps no state of its own. Clip names go as a
 * pointer and a length, so they need no terminating zero, and volumes are clamped first.
 */
#include "platform/web/browser_audio.h"

#include "platform/numeric.h"
#include "platform/web/host.h"

namespace platform {
namespace {

class BrowserAudio final : public Audio {
 public:
  void playMusic(std::string_view clip) override { host::playMusic(clip.data(), clip.size()); }
  // A clip of length 0 is the page's signal to stop.
  void stopMusic() override { host::playMusic("", 0); }
  void setMusicVolume(float volume) override { host::musicVolume(clamp01(volume)); }
  void playEffect(std::string_view clip, float volume) override {
    host::playEffect(clip.data(), clip.size(), clamp01(volume));
  }
  void setSuspended(bool suspended) override { host::suspendAudio(suspended ? 1 : 0); }
};

}  // namespace

std::shared_ptr<Audio> openBrowserAudio() { return std::make_shared<BrowserAudio>(); }

}  // namespace platform
