#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/ps.h"
#include "core/sound.h"
#include "platform/log.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace pelka {

/// Remembers what was played.
struct RecordedAudio : Audio {
  void playMusic(std::string_view clip) override { music = clip; }
  void stopMusic() override { music.clear(); }
  void setMusicVolume(float volume) override { musicVolume = volume; }
  void playEffect(std::string_view clip, float /*volume*/) override { ++effects[clip]; }
  [[nodiscard]] int timesPlayed(Sfx effect) { return effects[sfxClips[static_cast<std::size_t>(effect)]]; }

  std::string music;
  float musicVolume = 0;
  std::map<std::string_view, int> effects;
};

/// The real game with no window, played through real input events. Points are layout pixels from the middle
/// of the screen. An error in the log fails the test, unless the test takes it out of `errors`.
class GameDriver {
 public:
  struct Setup {
    GameOptions options;
    Vec2 screen = Screen::layoutSize;
    std::uint64_t seed = 1;
    std::shared_ptr<HttpClient> http = std::make_shared<OfflineHttpClient>();
  };

  GameDriver();
  explicit GameDriver(Setup setup);
  ~GameDriver();

  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  std::shared_ptr<RecordedAudio> audio = std::make_shared<RecordedAudio>();
  LocalTime now{std::chrono::seconds{1'800'000'000}};
  std::vector<std::string> errors, messages;

  /// Ends the program and starts it again on the same store, with no scene yet and the save, if any, loaded.
  void restart();
  static void open(std::string_view sceneName) { runtime().loadScene(sceneName); }
  static void run(int frames);
  /// False when the condition has not come true within so many frames.
  [[nodiscard]] static bool runUntil(const std::function<bool()>& condition, int mostFrames);
  [[nodiscard]] static bool runUntilScene(std::string_view sceneName, int mostFrames = 200);

  /// Posts an event, which the next frame sees.
  static void touch(Touch::Phase phase, Vec2 point, int finger = 0);
  static void tap(Vec2 point);
  static void drag(Vec2 from, Vec2 to);
  static void type(std::string text);
  /// Taps the button that `button` finds, waiting a moment for it to come within reach.
  static void press(std::string_view nameOrLabel);

  /// A button within the player's reach that has this name or label, or else a label containing it.
  [[nodiscard]] static Button* button(std::string_view nameOrLabel);
  [[nodiscard]] static std::vector<Button*> buttonsWithinReach();
  /// Whether a text that contains `words` is on the screen.
  [[nodiscard]] static bool sees(std::string_view words);
  [[nodiscard]] static Vec2 centreOf(const Widget& widget) { return widget.toLayout().origin; }
  [[nodiscard]] static Vec2 pointOfWorld(Vec2 worldPoint);

  /// The scene's only, or first, object of a type.
  template <class T>
  [[nodiscard]] static T& the() {
    return *scene().all<T>().at(0);
  }

  /// Checks what is on the screen, at 4:3, 16:9 and 20:9: every glyph exists, no text is cut or too small,
  /// and every button within reach is large enough, bound and wholly in view. When PELKA_PICTURES names a
  /// folder, it also writes NAME-4x3.png and so on there.
  static void inspect(const std::string& name);
  /// Writes NAME.png to that folder, if there is one.
  static void photograph(const std::string& name);

 private:
  Setup setup_;
  LogRedirect log_;
  std::optional<Runtime> runtime_;
};

}  // namespace pelka
