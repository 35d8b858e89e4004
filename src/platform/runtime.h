#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/text/fonts.h"
#include "platform/ui/pointers.h"

namespace platform {

/// The running game, with no window of its own: it takes input events, steps, and says what to draw.
/// There is one at a time, reached through `runtime()`.
class Runtime {
 public:
  explicit Runtime(const std::string& assetFolder, Services outside = {}, Screen screen = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// `build` creates the scene's objects, its manager first.
  void addScene(std::string name, std::function<void()> build);
  /// Replaces the scene at the end of the running step, or at once between steps. An unknown name is logged.
  void loadScene(std::string_view name);
  [[nodiscard]] bool isSceneLoaded(std::string_view name) const { return sceneName_ == name; }
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }

  /// Advances the game by 1/60 s.
  void step();
  /// Valid until the next call.
  const DrawList& buildDrawList();

  [[nodiscard]] const Screen& screen() const { return screen_; }
  void resize(Vec2 pixels);

  [[nodiscard]] Scene& scene() { return scene_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Pointers& pointers() { return pointers_; }
  [[nodiscard]] PictureCatalog& pictures() { return pictures_; }
  [[nodiscard]] Fonts& fonts() { return fonts_; }

 private:
  void changeScene();

  ServiceScope services_;
  Screen screen_;
  PictureCatalog pictures_;
  Fonts fonts_;
  Input input_;
  Pointers pointers_;
  Scene scene_;
  DrawList drawList_;
  std::map<std::string, std::function<void()>, std::less<>> builders_;
  std::string sceneName_;
  std::optional<std::string> nextScene_;
  bool busy_ = false;
};

Runtime& runtime();

}  // namespace platform
