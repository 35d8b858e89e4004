#include "platform/runtime.h"

#include <fmt/core.h>

#include "platform/log.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

Runtime* current = nullptr;

}  // namespace

Runtime& runtime() { return *current; }
Scene& scene() { return current->scene(); }
Object& world() { return scene().world(); }
const Picture* findPicture(std::string_view name) { return current->pictures().find(name); }

Runtime::Runtime(const std::string& assetFolder, Services outside, Screen screen)
    : services_(std::move(outside)),
      screen_(screen),
      pictures_(assetFolder + "/art"),
      fonts_(assetFolder + "/fonts") {
  frameClock = {};
  current = this;
}

Runtime::~Runtime() { current = nullptr; }

void Runtime::addScene(std::string name, std::function<void()> build) {
  builders_[std::move(name)] = std::move(build);
}

void Runtime::loadScene(std::string_view name) {
  if (!builders_.contains(name)) return logError(fmt::format("no scene named \"{}\"", name));
  nextScene_ = name;
  if (!busy_) changeScene();
}

void Runtime::changeScene() {
  busy_ = true;
  scene_.settle();
  sceneName_ = *std::exchange(nextScene_, std::nullopt);
  scene_.clear();
  builders_[sceneName_]();
  scene_.settle();
  busy_ = false;
}

void Runtime::step() {
  busy_ = true;
  frameClock.advance();
  input_.advance();
  pointers_.dispatch(input_);
  services().http->poll();
  scene_.step();
  busy_ = false;
  if (nextScene_) changeScene();
}

void Runtime::resize(Vec2 pixels) {
  if (pixels == screen_.size || pixels.x < 1 || pixels.y < 1) return;
  const Transform before = screen_.layoutToScreen();
  screen_.size = pixels;
  // A touch that came before the screen changed size was aimed at the layout as it was: a tap that brings the
  // full screen must still press the button under the finger.
  const Transform after = screen_.layoutToScreen();
  input_.moveWaiting([&](Vec2 position) { return after(before.undo(position)); });
  fonts_.clearAtlas();
  scene_.screenResized();
  scene_.settle();
}

const DrawList& Runtime::buildDrawList() {
  const Transform screenToVertex = Transform::of({0, screen_.size.y}, {1, -1});
  const auto build = [&] {
    drawList_.clear();
    scene_.draw(drawList_, screenToVertex * scene_.camera.worldToScreen(screen_), {{}, screen_.size});
    const Painter painter{drawList_.meshFor(std::numeric_limits<int>::max(), 0),
                          screenToVertex * screen_.layoutToScreen()};
    for (const Widget* canvas : scene_.canvases()) canvas->drawAll(painter);
  };
  const int generation = fonts_.generation();
  build();
  // The glyph atlas ran full on the way, so the texts before that point show what has taken their place.
  if (fonts_.generation() != generation) build();
  return drawList_;
}

}  // namespace platform
