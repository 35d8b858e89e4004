/*
 * Runs the desktop program: it opens the window, builds the runtime with its services, installs
 * the game, runs the startup initializer and gives control to the window. An exception on the way
 * is logged and ends the program with status 1.
 */
#include <exception>

#include "app/game.h"
#include "core/startup.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/sqlite_store.h"
#include "platform/desktop/window.h"
#include "platform/log.h"

int main() try {
  using namespace pelka;
  Window window({.title = gameTitle});

  const std::filesystem::path folder = preferenceFolder("pelka");
  // Joined to `folder` below, unless it is absolute, which replaces `folder`; empty means none is
  // passed.
  const std::filesystem::path certificate = PELKA_RANKING_CERT;
  Runtime game(assetFolder(), {.store = openSettingsStore(folder / "settings.db"),
                               .http = std::make_shared<CurlHttpClient>(
                                   certificate.empty() ? std::nullopt : std::optional{folder / certificate}),
                               .audio = openAudio(assetFolder()),
                               .random = Random{std::random_device{}()}});
  installGame(game, {.rankingUrl = PELKA_RANKING_URL});
  Initialize::RuntimeInitializeApplication();
  window.run(game);
  return 0;
} catch (const std::exception& error) {
  platform::logError(error.what());
  return 1;
}
