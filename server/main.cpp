#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "server/options.h"
#include "server/ranking_table.h"
#include "server/routes.h"

namespace {

using namespace std::chrono_literals;

constexpr auto stopGrace = 3s;  // for requests under way
constexpr int usageError = 2;

/// Threads inherit the mask, so after this only sigwait() sees these signals.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

class Listener : public httplib::SSLServer {
 public:
  explicit Listener(const server::Options& options)
      : SSLServer(options.certificate.c_str(), options.key.c_str()) {
    if (!SSLServer::is_valid())
      throw std::runtime_error("cannot use the certificate " + options.certificate + " with the key " +
                               options.key);
    set_address_family(options.isIpv6() ? AF_INET6 : AF_INET);
    set_tcp_nodelay(true);
    // In place of the library's SO_REUSEPORT, with which a second server would silently share the port.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
  }

  /// Returns the port. Connections queue up from here on.
  std::uint16_t open(const server::Options& options) {
    int port = options.port;
    if (port == 0) {
      port = bind_to_any_port(options.host);
    } else if (!bind_to_port(options.host, port)) {
      port = -1;
    }
    // The library's own queue holds five connections; a sixth player would wait a second.
    if (port < 0 || ::listen(svr_sock_, SOMAXCONN) != 0)
      throw std::runtime_error("cannot listen on " + options.address() +
                               ": in use, or not an address of this host");
    return static_cast<std::uint16_t>(port);
  }
};

void serveUntil(const sigset_t& stopSignals, Listener& listener) {
  auto serving = std::async(std::launch::async, [&listener] {
    const bool stoppedOnRequest = listener.listen_after_bind();
    kill(getpid(), SIGTERM);  // Ends the wait below if nobody else has.
    return stoppedOnRequest;
  });
  int received = 0;
  sigwait(&stopSignals, &received);

  // stop() does nothing until the thread has begun to accept.
  while (!listener.is_running() && serving.wait_for(1ms) == std::future_status::timeout) {
  }
  listener.stop();
  // A client that dawdles cannot keep us: whatever was acknowledged is on disk already.
  if (serving.wait_for(stopGrace) == std::future_status::timeout) std::_Exit(EXIT_SUCCESS);
  if (!serving.get()) throw std::runtime_error("cannot accept connections any more");
}

void run(server::Options options) {
  const sigset_t stopSignals = blockStopSignals();
  std::signal(SIGPIPE, SIG_IGN);  // Neither a client nor the reader of our output ends us by hanging up.
  Listener listener(options);
  options.port = listener.open(options);
  server::RankingTable table(options.database);
  server::addRoutes(listener, table);
  std::cout << "listening on https://" << options.address() << std::endl;
  serveUntil(stopSignals, listener);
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
