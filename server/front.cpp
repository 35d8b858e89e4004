/*
 * Accepts connections and drives them all from the epoll loop in serve(), with each client kept in
 * clients_ under its socket's number. An event, a turn still owed in again_ or a wake from the
 * routes leads to advance(), which lets the connection work and then fits its deadline and its
 * epoll watch to what it wants next. Deadlines lie in three sets, one for each phase, from which
 * expire() closes late clients and evictOldest() makes room for new ones. drop() clears a client
 * from all these books together, so a client must leave through it.
 */
#include "server/front.h"

#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "server/limits.h"
#include "server/log.h"

namespace server {
namespace {

constexpr std::size_t eventsPerWait = 256;
constexpr rlim_t spareFiles = 32;  // for the database, the listener and what the libraries open

FileDescriptor listenAt(const Options& options, std::uint16_t& port) {
  const std::runtime_error failure("cannot listen on " + options.address() +
                                   ": in use, or not an address of this host");
  addrinfo hints{};
  hints.ai_family = options.isIpv6() ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(options.host.c_str(), std::to_string(options.port).c_str(), &hints, &found) != 0)
    throw failure;
  // Frees the list on every way out, the throw below included. Only its first address is tried.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);

  FileDescriptor socket(::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // Not SO_REUSEPORT, with which a second server would silently share the port.
  const int on = 1;
  // SO_REUSEADDR lets a restarted server bind while old connections to the port are still in
  // TIME_WAIT.
  if (!socket.valid() || setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(socket.get(), found->ai_addr, found->ai_addrlen) != 0 || ::listen(socket.get(), SOMAXCONN) != 0)
    throw failure;
  // The port is asked of the socket, not taken from the options: for port 0 the kernel picks a
  // free one, and only the socket knows which.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(socket.get(), reinterpret_cast<sockaddr*>(&bound), &length);
  port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                           : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
  return socket;
}

FileDescriptor listenOnUnixSocket(const std::string& path) {
  const std::runtime_error failure("cannot listen on unix:" + path + ": in use, or no folder to make it in");
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  // A path must leave room for the zero that ends it, which the zeroed array supplies: of Linux's
  // 108 bytes, a path may fill 107.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("the path is too long: " + path);
  path.copy(std::data(address.sun_path), path.size());
  const auto* const named = reinterpret_cast<const sockaddr*>(&address);

  // A socket left behind by a server that has gone is replaced; one that still answers is in use.
  struct stat status {};
  // lstat does not follow links, so a symbolic link or an ordinary file at the path is left alone,
  // and bind then fails on it.
  if (lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
    const FileDescriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Only ECONNREFUSED shows that nobody listens. A live server whose queue is full gives EAGAIN
    // to this non-blocking probe, and its socket must stay.
    if (connect(probe.get(), named, sizeof address) != 0 && errno == ECONNREFUSED) unlink(path.c_str());
  }
  FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // Only its owner and group may connect, one of which the front runs as.
  const mode_t before = umask(S_IXUSR | S_IXGRP | S_IRWXO);
  const bool bound = socket.valid() && bind(socket.get(), named, sizeof address) == 0;
  umask(before);
  if (!bound) throw failure;
  // By now bind has made the file, so a failure from here on has to remove it.
  if (::listen(socket.get(), SOMAXCONN) != 0) {
    unlink(path.c_str());
    throw failure;
  }
  return socket;
}

/// Raises the open-file limit as far as it goes, and returns how many connections fit in it: each may
/// hold a file of the site beside its socket.
std::size_t connectionsThatFit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  getrlimit(RLIMIT_NOFILE, &files);
  // A limit of 1024 gives (1024 - 32) / 2 = 496 connections; one of 64 or less gives 1, which also
  // keeps the unsigned subtraction from wrapping. The limit was read again after setrlimit, so the
  // figure rests on what is in force even if raising it failed.
  const rlim_t fit = files.rlim_cur > 2 * spareFiles ? (files.rlim_cur - spareFiles) / 2 : 1;
  return static_cast<std::size_t>(std::min<rlim_t>(fit, mostConnections));
}

/// "4.003 s".
std::string secondsText(Clock::duration duration) {
  std::array<char, 32> text{};
  const double seconds = std::chrono::duration<double>(duration).count();
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 3).ptr;
  return std::string(text.data(), end) + " s";
}

}  // namespace

// Members are initialised in the order in which the class declares them, whatever the order here.
// The initialiser of listener_ reads socketPath_ and writes port_, so both must be declared before
// it.
Front::Front(const Options& options, const TlsContext* tls, Routes& routes, WatchCall watchCall)
    : tls_(tls),
      routes_(routes),
      watchCall_(watchCall),
      socketPath_(options.socketPath),
      listener_(socketPath_.empty() ? listenAt(options, port_) : listenOnUnixSocket(socketPath_)),
      epoll_(epoll_create1(EPOLL_CLOEXEC)),
      mostConnections_(connectionsThatFit()) {
  if (!epoll_.valid()) throw std::runtime_error("cannot wait for connections");
  watchOrThrow(EPOLL_CTL_ADD, listener_.get(), EPOLLIN);
  watchOrThrow(EPOLL_CTL_ADD, routes_.wakeDescriptor(), EPOLLIN);
}

Front::~Front() { stopListening(); }

// May be called again, as the destructor does after a stop. Clearing the path keeps that second
// call from unlinking a socket that another server has since made there.
void Front::stopListening() {
  if (listener_.valid()) watch(EPOLL_CTL_DEL, listener_.get(), 0);
  listener_.reset();
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
  socketPath_.clear();
}

// The caller must have blocked these signals already, or they would take their usual effect
// instead of arriving at the descriptor. Returns once a stop signal has come and either no client
// is left or the grace time is over.
void Front::serve(const sigset_t& stopSignals) {
  const FileDescriptor signals(signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC));
  if (!signals.valid()) throw std::runtime_error("cannot wait for signals");
  watchOrThrow(EPOLL_CTL_ADD, signals.get(), EPOLLIN);

  std::array<epoll_event, eventsPerWait> events{};
  while (!stopBy_ || (!clients_.empty() && Clock::now() < *stopBy_)) {
    // With turns still owed, the wait is zero: other sockets' events are picked up, but nothing
    // sleeps.
    const int wait = again_.empty() ? waitMilliseconds(Clock::now()) : 0;
    const int ready = epoll_wait(epoll_.get(), events.data(), events.size(), wait);
    if (ready < 0 && errno != EINTR) throw std::runtime_error("cannot wait for connections");
    if (ready > 0) lastBusy_ = Clock::now();
    if (ready == 0 && Clock::now() - lastBusy_ >= quietBeforeTrim) giveMemoryBack();
    for (const epoll_event& event : std::span(events).first(std::max(ready, 0))) {
      // A listener event that follows the stop signal in the same batch falls through to
      // advance(), which finds no client of that number.
      if (event.data.fd == listener_.get() && !stopBy_) {
        acceptAll();
      } else if (event.data.fd == signals.get()) {
        stopBy_ = Clock::now() + stopGrace;
        stopListening();
        // The signal is never read, so its descriptor would stay ready and keep the loop spinning.
        // Once it is out of epoll, a second signal changes nothing here.
        watch(EPOLL_CTL_DEL, signals.get(), 0);
        while (!idle_.empty()) {
          const int socket = idle_.soonest().second;
          log(Level::Debug, "closed a connection from ", addressText(clients_.at(socket).address),
              ": idle at the stop");
          drop(socket);
        }
        for (auto& [socket, client] : clients_) client.connection->closeAfterReply();
      } else if (event.data.fd == routes_.wakeDescriptor()) {
        resumeWaiting();
      } else {
        advance(event.data.fd);
      }
    }
    // The list is swapped out first because advance() may add to it. A connection that wants yet
    // another turn gets it in the next round, after the others have had theirs.
    for (const int socket : std::exchange(again_, {})) advance(socket);
    // Comes after the events, so that a client just heard from is judged by the deadline that its
    // connection gives now.
    expire(Clock::now());
    refusals_.report(Clock::now());
  }
  refusals_.report(Clock::time_point::max());
}

void Front::acceptAll() {
  // A flood of connections must leave time for those already taken; the rest wait for the next round.
  for (std::size_t taken = 0; taken < eventsPerWait; ++taken) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    FileDescriptor socket(accept4(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length,
                                  SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket.valid()) {
      admit(std::move(socket), address);
      continue;
    }
    switch (errno) {
      case EAGAIN: return;
      // These errors concern one call or one connection, not the listener, so accepting goes on;
      // each still uses up one of the round's turns.
      case EINTR:
      case ECONNABORTED:
      case EPERM: continue;
      // Out of files: the oldest waiting request makes room, or else the listener rests until one ends.
      case EMFILE:
      case ENFILE:
      case ENOBUFS:
      case ENOMEM:
        // The connection not taken stays queued, and epoll reports it again in the next round.
        // With nobody to evict, that report would come without pause, so the listener is silenced
        // until drop() watches it again.
        if (!evictOldest()) watchListener(false);
        return;
      default:
        throw std::runtime_error(std::string("cannot accept connections any more: ") + std::strerror(errno));
    }
  }
}

void Front::admit(FileDescriptor socket, const sockaddr_storage& address) {
  // A front's own connections carry many players, each counted by its requests instead.
  AddressPlace place;
  if (tls_ != nullptr) {
    const std::string key = addressKey(address);
    auto taken = AddressPlace::take(perAddress_, key);
    // A household that has used up its places makes room with the connection that it has left idle longest.
    if (const auto idle = idleByAddress_.find(key); !taken && idle != idleByAddress_.end()) {
      // Copied out before the drop, since drop() goes through markIdle(), which may erase the very
      // entry that `idle` points to.
      const int oldest = idle->second.soonest().second;
      refusals_.note(Refusals::Reason::MadeRoom, clients_.at(oldest).address);
      drop(oldest);
      taken = AddressPlace::take(perAddress_, key);
    }
    if (!taken) return refusals_.note(Refusals::Reason::TooManyFromAddress, address);
    place = std::move(*taken);
  }
  // When all places are taken, the client that has dawdled longest gives up its own: an honest request
  // arrives in a moment, so it is seldom the one.
  if (clients_.size() >= mostConnections_ && !evictOldest())
    return refusals_.note(Refusals::Reason::TooManyAtOnce, address);

  // Sends small writes without delay. On a Unix socket the call fails, and its result is not
  // looked at.
  const int on = 1;
  setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // Read before the socket is moved into the connection, because the number is the client's key in
  // every book. The watch comes before the client is entered, so a failure leaves nothing to undo;
  // no event is lost, as events are collected only in serve().
  const int fd = socket.get();
  if (!watch(EPOLL_CTL_ADD, fd, EPOLLIN))
    return refusals_.note(Refusals::Reason::Unwatched, address, std::string(": ") + std::strerror(errno));
  const Clock::time_point opened = Clock::now();
  auto connection = std::make_unique<Connection>(std::move(socket), tls_, routes_,
                                                 tls_ != nullptr ? nullptr : &perAddress_);
  arriving_.set(fd, connection->deadline());
  clients_.emplace(fd, Client{.address = address,
                              .opened = opened,
                              .place = std::move(place),
                              .connection = std::move(connection)});
}

void Front::advance(int socket) {
  const auto found = clients_.find(socket);
  if (found == clients_.end()) return;
  Client& client = found->second;
  // Stays Close if advance() throws, so that an error costs this one client its connection and the
  // loop goes on.
  Connection::Want want = Connection::Want::Close;
  try {
    want = client.connection->advance();
  } catch (const std::exception& error) {
    log(Level::Error, error.what());
  }
  // Asked before the drop below, which destroys the connection and the refusal with it.
  if (const int status = client.connection->takeRefusal())
    refusals_.note(Refusals::Reason::BadRequest, client.address, " with " + std::to_string(status), status);
  if (want == Connection::Want::Close) return drop(socket);
  if (want == Connection::Want::Again) again_.push_back(socket);

  const Connection::Phase phase = client.connection->phase();
  if ((phase == Connection::Phase::Idle) != client.idle) {
    client.idleSince = Clock::now();
    markIdle(socket, client, !client.idle);
  }
  // Keeps the socket in exactly one of the three sets, the one for its phase. A deadline that has
  // not moved is left as it is, which spares an erase and an insert.
  Deadlines& now = deadlinesOf(phase);
  for (Deadlines* other : {&idle_, &arriving_, &leaving_})
    if (other != &now) other->cancel(socket);
  if (now.when(socket) != client.connection->deadline()) now.set(socket, client.connection->deadline());

  // Not watched while it waits, since a hang-up would be told again and again until its reply is made.
  const bool waiting = want == Connection::Want::Wait;
  if (waiting && !client.waiting) {
    // Removed, not just watched for no events, because epoll reports a hang-up even then.
    watch(EPOLL_CTL_DEL, socket, 0);
    waiting_.insert(socket);
  } else if (!waiting && client.waiting) {
    waiting_.erase(socket);
  }
  const bool writing = want == Connection::Want::Write;
  const std::uint32_t events = writing ? std::uint32_t{EPOLLOUT} : std::uint32_t{EPOLLIN};
  // A client that waited is no longer in epoll and must be added afresh, whichever way it now
  // goes. Otherwise a call is needed only when it turns from reading to writing or back.
  bool watched = true;
  if (!waiting && client.waiting)
    watched = watch(EPOLL_CTL_ADD, socket, events);
  else if (!waiting && writing != client.writing)
    watched = watch(EPOLL_CTL_MOD, socket, events);
  // Must return here: the drop destroys what `client` refers to. It must also come before any
  // other system call, as the refusal's text is made from the errno that epoll_ctl left.
  if (!watched) return dropUnwatched(socket);
  client.waiting = waiting;
  client.writing = writing;
}

void Front::resumeWaiting() {
  // Emptied first, so that a reply made while these are looked at wakes the loop again.
  routes_.clearWake();
  // The wake does not say whose reply is ready, so each waiting client is tried. The loop runs
  // over a copy because advance() takes sockets out of waiting_.
  for (const int socket : std::vector<int>(waiting_.begin(), waiting_.end())) advance(socket);
}

// The order matters: markIdle() needs the client's address key, and epoll must let go of the
// socket before the erase ends the connection. References to the client are dead afterwards.
// Dropping a socket that is already gone does nothing.
void Front::drop(int socket) {
  const auto found = clients_.find(socket);
  if (found == clients_.end()) return;
  if (found->second.idle) markIdle(socket, found->second, false);
  watch(EPOLL_CTL_DEL, socket, 0);
  clients_.erase(found);
  waiting_.erase(socket);
  for (Deadlines* deadlines : {&idle_, &arriving_, &leaving_}) deadlines->cancel(socket);
  // The files just freed may be what the listener was resting for. After a stop there is no
  // listener, and the call does nothing.
  if (!listenerWatched_) watchListener(true);
  ++droppedSinceTrim_;
  if (clients_.empty()) giveMemoryBack();
}

// Runs when the last client goes or after a quiet spell. The count of drops keeps an idle loop
// from trimming again and again for nothing.
void Front::giveMemoryBack() {
  // Thousands of connections leave their buffers spread over the heap, where they would stay for good.
  if (droppedSinceTrim_ == 0) return;
  malloc_trim(0);
  droppedSinceTrim_ = 0;
}

// Takes the client whose deadline is soonest, from the idle ones first. Those in leaving_ are
// never chosen, so it can return false with clients still connected; the caller must then refuse
// or pause.
bool Front::evictOldest() {
  // A client whose connection closes between requests just opens another.
  Deadlines& from = idle_.empty() ? arriving_ : idle_;
  if (from.empty()) return false;
  const int oldest = from.soonest().second;
  refusals_.note(Refusals::Reason::MadeRoom, clients_.at(oldest).address);
  drop(oldest);
  return true;
}

// A failed removal counts as success: drop() also removes clients that advance() had already taken
// out while they waited.
bool Front::watch(int operation, int fd, std::uint32_t events) {
  epoll_event event{.events = events, .data = {.fd = fd}};
  return watchCall_(epoll_.get(), operation, fd, &event) == 0 || operation == EPOLL_CTL_DEL;
}

void Front::watchOrThrow(int operation, int fd, std::uint32_t events) {
  if (!watch(operation, fd, events))
    throw std::runtime_error(std::string("cannot wait for connections: ") + std::strerror(errno));
}

void Front::dropUnwatched(int socket) {
  refusals_.note(Refusals::Reason::Unwatched, clients_.at(socket).address,
                 std::string(": ") + std::strerror(errno));
  drop(socket);
}

void Front::noteExpiry(int socket, Connection::Phase phase, Clock::time_point now) {
  const Client& client = clients_.at(socket);
  switch (phase) {
    // Closing a kept connection that has nothing more to ask is no refusal.
    case Connection::Phase::Idle:
      // Checked first, so that the texts are not made when nobody will see them.
      if (!logs(Level::Debug)) break;
      log(Level::Debug, "closed a connection from ", addressText(client.address), ": idle ",
          secondsText(now - client.idleSince), " after its reply");
      break;
    case Connection::Phase::Arriving:
      refusals_.note(Refusals::Reason::SlowRequest, client.address,
                     ' ' + secondsText(now - client.connection->requestBegan()) + " after it began");
      break;
    case Connection::Phase::Leaving:
      // Only a client that still has reply to take is noted as slow; one that is past sending is
      // closed without a note.
      if (client.connection->sending())
        refusals_.note(Refusals::Reason::SlowReader, client.address,
                       ' ' + secondsText(now - client.opened) + " after the connection opened");
      break;
  }
}

void Front::markIdle(int socket, Client& client, bool idle) {
  client.idle = idle;
  // Connections taken without TLS hold no place, so they never enter idleByAddress_.
  if (!client.place.held()) return;
  if (idle) {
    idleByAddress_[client.place.key()].set(socket, client.connection->deadline());
    return;
  }
  const auto found = idleByAddress_.find(client.place.key());
  if (found == idleByAddress_.end()) return;
  found->second.cancel(socket);
  // No empty set may stay in the map: admit() calls soonest() on whatever it finds there, and that
  // needs at least one deadline.
  if (found->second.empty()) idleByAddress_.erase(found);
}

Deadlines& Front::deadlinesOf(Connection::Phase phase) {
  switch (phase) {
    case Connection::Phase::Idle: return idle_;
    case Connection::Phase::Arriving: return arriving_;
    case Connection::Phase::Leaving: break;
  }
  return leaving_;
}

void Front::expire(Clock::time_point now) {
  for (const Connection::Phase phase :
       {Connection::Phase::Idle, Connection::Phase::Arriving, Connection::Phase::Leaving}) {
    Deadlines& deadlines = deadlinesOf(phase);
    // Ends because drop() cancels the deadline just looked at. The expiry is noted first, while
    // the client still exists.
    while (!deadlines.empty() && deadlines.soonest().first <= now) {
      const int socket = deadlines.soonest().second;
      noteExpiry(socket, phase, now);
      drop(socket);
    }
  }
}

void Front::watchListener(bool watch) {
  if (!listener_.valid()) return;
  // Throws on failure, since a listener that could not be watched again would leave the server
  // running but deaf to new clients.
  watchOrThrow(EPOLL_CTL_MOD, listener_.get(), watch ? std::uint32_t{EPOLLIN} : 0);
  listenerWatched_ = watch;
}

// Finds the soonest of the stop, the trim, the refusals' report and the clients' deadlines. With
// none of them, -1 lets epoll sleep until an event.
int Front::waitMilliseconds(Clock::time_point now) const {
  std::optional<Clock::time_point> next = stopBy_;
  if (droppedSinceTrim_ > 0)
    next = std::min(next.value_or(Clock::time_point::max()), lastBusy_ + quietBeforeTrim);
  if (const auto report = refusals_.due()) next = std::min(next.value_or(Clock::time_point::max()), *report);
  for (const Deadlines* deadlines : {&idle_, &arriving_, &leaving_})
    if (!deadlines->empty())
      next = std::min(next.value_or(Clock::time_point::max()), deadlines->soonest().first);
  if (!next) return -1;
  // Rounded up: with 0.4 ms left, 0 would make the loop spin until the deadline, while 1 wakes it
  // just after. A time already past gives 0, and the cap of a minute keeps the value within an int
  // at the price of an extra round.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
  return static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60'000));
}

}  // namespace server
