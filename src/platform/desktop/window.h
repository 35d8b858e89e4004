#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace platform {

class Renderer;

/// The folder `assets` beside the running program.
std::filesystem::path assetFolder();
/// The user's folder for an application's data; empty when it cannot be made.
std::filesystem::path preferenceFolder(const std::string& application);

/// Shows a game and feeds it the player's input.
class Window {
 public:
  struct Options {
    std::string title;
    Vec2 size = Screen::layoutSize;
    bool offscreen = false;  ///< Needs no display; for pictures and measurements.
  };

  /// Throws `std::runtime_error` when there is no display.
  explicit Window(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Plays until the window is closed.
  void run(Runtime& game);

  // The parts of `run`.
  /// Hands the waiting events to the game; false once the window has been closed.
  bool pollEvents(Runtime& game);
  void draw(Runtime& game);
  void present();

  /// Draws the game and writes the picture; false, with an error in the log, when that fails.
  bool savePng(Runtime& game, const std::filesystem::path& file);

  [[nodiscard]] Renderer& renderer();

 private:
  class Device;
  std::unique_ptr<Device> device_;
};

}  // namespace platform
