/*
 * Gives scene managers their common start and exit: frame rate, camera, sound and overlays. To
 * leave, a manager passes beginLeaving once, and leaveBehind then closes the curtain before
 * gotoScene loads the next scene.
 */
#include "core/functions.h"

#include "core/ps.h"
#include "core/ui/unsaved_notice.h"
#include "platform/runtime.h"

namespace pelka {

void Util::gotoScene(std::string_view name) {
  // "_Enhance" saves and then loads "Enhance"; a plain name loads without saving.
  if (name.starts_with('_')) {
    saveData(SaveOp::Save);
    name.remove_prefix(1);
  }
  runtime().loadScene(name);
}

functions::functions() {
  frameClock.targetFrameRate = 60;
  fitCamera();
  spawn<soundController>();
  spawn<seController>();
  scene().preload("ui/");
  scene().preload("curtain/");
  ui::UnsavedNotice::showWhenDue(*this, [this] { return leaving_; });
}

void functions::fitCamera() {
  // Whatever the screen's shape, the full width of the 16:9 layout is in view.
  const Vec2 screen = runtime().screen().size;
  // A 16:9 screen gives a factor of about 1; a 4:3 one gives 1.33, so the view grows taller and
  // keeps its width.
  scene().camera.orthographicSize = Camera::defaultSize * (1 / (screen.x / screen.y / 1.7777778f));
}

void functions::showov(Widget& overlay) {
  if (overlay.animator)
    overlay.play("Show");
  else
    overlay.setPosition({0, 0});
}

void functions::hideov(Widget& overlay) {
  if (overlay.animator) return overlay.play("Hide");
  // The digits are read as one number: "panel3" parks at 7500, and a name without digits at 3000.
  float number = 0;
  for (const char c : overlay.name)
    if (c >= '0' && c <= '9') number = 10 * number + static_cast<float>(c - '0');
  overlay.setPosition({0, 1500 * (number + 2)});
}

void functions::openScene(Music music) {
  applyVolumes();
  soundController::soundPlay(music);
  frameClock.timeScale = 1;
  ps.timestop = false;
}

bool functions::beginLeaving() {
  // The flag is set by the first call, so a second press finds it true and gets false.
  if (std::exchange(leaving_, true)) return false;
  scene().addCanvas("leaving").blocksPointer = true;
  return true;
}

void functions::leaveBehind(Widget& curtain, std::string sceneName) {
  curtain.play("Out");
  DelayMethod(0.6f, [name = std::move(sceneName)] { gotoScene(name); });
}

}  // namespace pelka
