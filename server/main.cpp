#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "server/database_check.h"
#include "server/database_copy.h"
#include "server/front.h"
#include "server/options.h"
#include "server/ranking_table.h"
#include "server/routes.h"
#include "server/site.h"
#include "server/tls.h"

namespace {

constexpr int usageError = 2;
/// The full check of a large database goes on while the server listens; a small one ends within this.
constexpr std::chrono::milliseconds checkBeforeListening{250};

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
  // Nothing is opened before the port is taken, so that a start that cannot listen leaves no file.
  server::RankingTable table(options.database);
  server::Routes routes(table, site ? &*site : nullptr);
  server::Front front(options, tls ? &*tls : nullptr, routes);
  // A database that the full check refuses stops the server as SIGTERM would, and then makes it fail.
  table.open(checkBeforeListening, [] { kill(getpid(), SIGTERM); });
  options.port = front.port();
  std::cout << "listening on " << options.url() << std::endl;
  front.serve(stopSignals);
  if (const auto failure = table.failure()) throw std::runtime_error(*failure);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const server::Options options = server::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.recover)
      std::cout << server::recoverDatabase(options.database) << '\n';
    else if (!options.backupTo.empty())
      std::cout << server::backUpDatabase(options.database, options.backupTo) << '\n';
    else
      run(options);
    return EXIT_SUCCESS;
  } catch (const std::invalid_argument& error) {
    std::cerr << "pelka-ranking: " << error.what() << '\n' << server::usage << '\n';
    return usageError;
  } catch (const std::exception& error) {
    std::cerr << "pelka-ranking: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
