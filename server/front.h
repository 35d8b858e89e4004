#pragma once

#include <signal.h>
#include <sys/epoll.h>

#include <optional>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/client_address.h"
#include "server/connection.h"
#include "server/deadlines.h"
#include "server/file_descriptor.h"
#include "server/options.h"
#include "server/refusals.h"
#include "server/routes.h"
#include "server/tls.h"

namespace server {

/// Takes connections on one thread, and keeps each client within the limits of server/limits.h. A request
/// reaches the routes only once it has arrived whole, so a slow client holds nothing but its own socket, and
/// each connection has one request answered in a round of events, however many it has sent.
class Front {
 public:
  /// As epoll_ctl(), which it is but in tests that make it fail.
  using WatchCall = int (*)(int epoll, int operation, int fd, epoll_event* event);

  /// Listens at the options' address, with TLS unless `tls` is null. Throws std::runtime_error if it
  /// cannot.
  Front(const Options& options, const TlsContext* tls, Routes& routes, WatchCall watchCall = epoll_ctl);
  ~Front();
  Front(const Front&) = delete;
  Front& operator=(const Front&) = delete;

  /// 0 on a Unix socket.
  [[nodiscard]] std::uint16_t port() const { return port_; }
  /// Serves until one of `stopSignals` arrives, which must be blocked in every thread. Then it takes no
  /// more connections, and gives those under way stopGrace to finish.
  void serve(const sigset_t& stopSignals);

 private:
  struct Client {
    sockaddr_storage address{};
    Clock::time_point opened;
    Clock::time_point idleSince;  ///< The end of its last reply, while it is idle.
    AddressPlace place;           ///< Of a client that is not a front.
    std::unique_ptr<Connection> connection;
    bool writing = false;  ///< What epoll waits for: writing, or reading.
    bool waiting = false;  ///< For a reply made on another thread, and so not watched.
    bool idle = false;     ///< Between requests.
  };

  void acceptAll();
  void admit(FileDescriptor socket, const sockaddr_storage& address);
  void stopListening();
  void advance(int socket);
  void drop(int socket);
  /// Tells epoll what to wait for on the descriptor; false if it would not. A descriptor that is already
  /// gone from it is no failure to stop watching.
  bool watch(int operation, int fd, std::uint32_t events);
  /// The same of a descriptor of the server's own, without which it cannot go on.
  void watchOrThrow(int operation, int fd, std::uint32_t events);
  /// Closes a connection that epoll would not watch, and counts it.
  void dropUnwatched(int socket);
  /// Counts why the connection goes, as it goes at its deadline in `phase`.
  void noteExpiry(int socket, Connection::Phase phase, Clock::time_point now);
  /// Advances the connections that wait for a reply made on another thread.
  void resumeWaiting();
  /// Closes the connection that has waited longest for its next request, or else for its first. False if
  /// there is none.
  bool evictOldest();
  [[nodiscard]] Deadlines& deadlinesOf(Connection::Phase phase);
  /// Counts the client among the idle connections of its address, or no more.
  void markIdle(int socket, Client& client, bool idle);
  void expire(Clock::time_point now);
  /// Hands the heap's free pages back to the system, once connections have gone since the last time.
  void giveMemoryBack();
  void watchListener(bool watch);
  [[nodiscard]] int waitMilliseconds(Clock::time_point now) const;

  const TlsContext* tls_;
  Routes& routes_;
  WatchCall watchCall_;
  std::uint16_t port_ = 0;  ///< Before the listener, which sets it.
  std::string socketPath_;  ///< Of the Unix socket that the listener made, to be removed with it.
  FileDescriptor listener_;
  FileDescriptor epoll_;
  std::size_t mostConnections_ = 0;
  bool listenerWatched_ = true;
  std::optional<Clock::time_point> stopBy_;
  std::size_t droppedSinceTrim_ = 0;
  Clock::time_point lastBusy_;  ///< When the last round had events.

  /// Connections of a client beside a front, or requests that a front passes on. Before the clients,
  /// which give their places back when they go.
  AddressCounts perAddress_;
  std::unordered_map<int, Client> clients_;  ///< By socket.
  // Within each, all have the same time, so the soonest is the oldest.
  Deadlines idle_;  ///< Of connections between requests.
  /// The same, of each address that holds places of its own, to make room for its next connection.
  std::unordered_map<std::string, Deadlines> idleByAddress_;
  Deadlines arriving_;               ///< Of requests on their way.
  Deadlines leaving_;                ///< Of replies, and of the linger after them.
  std::vector<int> again_;           ///< Sockets to advance in the next round, whatever epoll says.
  std::unordered_set<int> waiting_;  ///< Sockets of the clients that wait for a reply.
  Refusals refusals_;
};

}  // namespace server
