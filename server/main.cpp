#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "server/database_check.h"
#include "server/front.h"
#include "server/options.h"
#include "server/ranking_table.h"
#include "server/routes.h"
#include "server/site.h"
#include "server/tls.h"

namespace {

constexpr int usageError = 2;

/// Threads inherit the mask, so after this only the front sees these signals.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void run(server::Options options) {
  const sigset_t stopSignals = blockStopSignals();
  std::signal(SIGPIPE, SIG_IGN);  // Neither a client nor the reader of our output ends us by hanging up.
  // A write past the limit of `ulimit -f` then fails as one to a full disk does, and gets a 500.
  std::signal(SIGXFSZ, SIG_IGN);

  std::optional<server::TlsContext> tls;
  if (!options.plain) tls.emplace(options.certificate, options.key);
  std::optional<server::Site> site;
  if (!options.site.empty()) site.emplace(options.site);
  server::checkDatabase(options.database);
  server::RankingTable table(options.database);
  server::Routes routes(table, site ? &*site : nullptr);
  server::Front front(options, tls ? &*tls : nullptr, routes);
  options.port = front.port();
  std::cout << "listening on " << options.url() << std::endl;
  front.serve(stopSignals);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    run(server::parseOptions(std::vector<std::string>(argv + 1, argv + argc)));
    return EXIT_SUCCESS;
  } catch (const std::invalid_argument& error) {
    std::cerr << "pelka-ranking: " << error.what() << '\n' << server::usage << '\n';
    return usageError;
  } catch (const std::exception& error) {
    std::cerr << "pelka-ranking: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
