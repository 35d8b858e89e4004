// The browser's program: the page calls `pelka_start` once it has fetched the files, then drives each frame.

#include <random>

#include "app/game.h"
#include "core/startup.h"
#include "platform/web/browser_audio.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/host.h"
#include "platform/web/local_store.h"
#include "platform/web/page.h"

namespace platform::host {

void start() {
  using namespace pelka;
  auto game = std::make_unique<Runtime>(webAssetFolder, Services{.store = openLocalStore(),
                                                                 .http = std::make_shared<FetchHttpClient>(),
                                                                 .audio = openBrowserAudio(),
                                                                 .random = Random{std::random_device{}()}});
  installGame(*game, {.rankingUrl = pageOrigin()});
  Initialize::RuntimeInitializeApplication();
  showOnPage(std::move(game));
}

}  // namespace platform::host
