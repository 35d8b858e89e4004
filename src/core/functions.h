#pragma once

#include <functional>
#include <string>

#include "core/sound.h"
#include "core/util.h"
#include "platform/ui/widget.h"

namespace pelka {

/// The base of every scene's manager. A manager's constructor builds the scene, and its set-up starts it.
class functions : public Object {
 public:
  functions();

  static void gotoScene(std::string_view name) { Util::gotoScene(name); }
  static void playSe(Sfx effect) { Util::playSe(effect); }
  /// Runs `action` after so many seconds of game time, unless the scene has ended by then.
  void DelayMethod(float waitTime, std::function<void()> action) { after(waitTime, std::move(action)); }

  /// Plays the overlay's "Show", or else moves it to the centre.
  static void showov(Widget& overlay);
  /// Plays the overlay's "Hide", or else parks it at a height that follows from the number in its name.
  static void hideov(Widget& overlay);

 protected:
  /// What every scene but the title does first: volumes, its music, normal speed and no freeze.
  static void openScene(Music music);
  /// Every exit asks this first. It is true only once, and nothing can be pressed afterwards.
  [[nodiscard]] bool beginLeaving();
  /// Closes the curtain and changes the scene behind it.
  void leaveBehind(Widget& curtain, std::string sceneName);

  void onScreenResized() override { fitCamera(); }

 private:
  static void fitCamera();

  bool leaving_ = false;
};

}  // namespace pelka
