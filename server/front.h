#pragma once

#include <signal.h>

#include <optional>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "server/connection.h"
#include "server/deadlines.h"
#include "server/file_descriptor.h"
#include "server/options.h"
#include "server/routes.h"
#include "server/tls.h"

namespace server {

/// Takes connections on one thread, and keeps each client within the limits of server/limits.h. A request
/// reaches the routes only once it has arrived whole, so a slow client holds nothing but its own socket.
class Front {
 public:
  /// Listens at the options' address. Throws std::runtime_error if it cannot.
  Front(const Options& options, const TlsContext& tls, Routes& routes);

  [[nodiscard]] std::uint16_t port() const { return port_; }
  /// Serves until one of `stopSignals` arrives, which must be blocked in every thread. Then it takes no
  /// more connections, and gives those under way stopGrace to finish.
  void serve(const sigset_t& stopSignals);

 private:
  struct Client {
    std::unique_ptr<Connection> connection;
    std::string address;   ///< As counted for the limit per address.
    bool writing = false;  ///< What epoll waits for: writing, or reading.
    bool waiting = false;  ///< For a reply made on another thread, and so not watched.
  };

  void acceptAll();
  void admit(FileDescriptor socket, std::string address);
  void advance(int socket);
  void drop(int socket);
  /// Advances the connections that wait for a reply made on another thread.
  void resumeWaiting();
  /// Closes the connection that has waited longest for its request. False if there is none.
  bool evictOldest();
  void expire(Clock::time_point now);
  void watchListener(bool watch);
  [[nodiscard]] int waitMilliseconds(Clock::time_point now) const;

  const TlsContext& tls_;
  Routes& routes_;
  std::uint16_t port_ = 0;  ///< Before the listener, which sets it.
  FileDescriptor listener_;
  FileDescriptor epoll_;
  std::size_t mostConnections_ = 0;
  bool listenerWatched_ = true;
  std::optional<Clock::time_point> stopBy_;

  std::unordered_map<int, Client> clients_;  ///< By socket.
  std::unordered_map<std::string, std::size_t> perAddress_;
  std::unordered_set<int> waiting_;  ///< Sockets of the clients that are waiting.
  Deadlines arriving_;  ///< Of requests on their way, the oldest first, since all have the same time.
  Deadlines leaving_;   ///< Of replies, and of the linger after them.
};

}  // namespace server
