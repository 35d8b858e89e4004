#include "tests/server/siege.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace servertest {
namespace {

/// A client's first handshake message, made by a TLS client that never sees a reply.
std::string clientHello() {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  SSL* ssl = SSL_new(context);
  BIO* in = BIO_new(BIO_s_mem());
  BIO* out = BIO_new(BIO_s_mem());
  SSL_set_bio(ssl, in, out);
  SSL_connect(ssl);
  std::string hello(static_cast<std::size_t>(BIO_pending(out)), '\0');
  BIO_read(out, hello.data(), static_cast<int>(hello.size()));
  SSL_free(ssl);
  SSL_CTX_free(context);
  ERR_clear_error();
  return hello;
}

/// Reads what has arrived; true if the other end has hung up.
bool hungUp(int socket) {
  std::array<char, 4096> scratch{};
  while (true) {
    const ssize_t length = recv(socket, scratch.data(), scratch.size(), MSG_DONTWAIT);
    if (length == 0) return true;
    if (length < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

/// Lets this process hold `connections` sockets beside the files and connections that it has of its own.
void makeRoomFor(int connections) {
  constexpr rlim_t ownFiles = 256;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur =
      std::max(files.rlim_cur, std::min(static_cast<rlim_t>(connections) + ownFiles, files.rlim_max));
  setrlimit(RLIMIT_NOFILE, &files);
}

constexpr std::string_view slowRequest =
    "GET /vbln_data/ranking?1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";

}  // namespace

Siege::Siege(std::uint16_t port, const Plan& plan) {
  const std::string hello = clientHello();
  const int total = plan.dripping + plan.idle + plan.kept;
  makeRoomFor(total);
  connections_.reserve(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    const std::string source = loopbackAddress(plan.firstAddress + i / plan.perAddress);
    Held held;
    held.kept = i >= plan.dripping + plan.idle;
    if (i < plan.dripping / 2 || held.kept) {
      held.tls.emplace(port, source);
      if (!held.tls->valid()) continue;
      if (held.kept && !held.tls->send(request("GET", "/vbln_data/ranking?1"))) continue;
    } else {
      held.socket = connectFrom(source, port);
      if (!held.socket.valid()) continue;
      if (i < plan.dripping) held.toDrip = hello;
    }
    held.opened = Clock::now();
    connections_.push_back(std::move(held));
  }
  watcher_ = std::thread([this, interval = plan.dripInterval] { watch(interval); });
}

Siege::~Siege() {
  ending_ = true;
  watcher_.join();
}

void Siege::watch(std::chrono::milliseconds dripInterval) {
  constexpr auto look = std::chrono::milliseconds{10};
  auto nextDrip = Clock::now();
  std::vector<pollfd> polled(connections_.size());
  while (!ending_) {
    const bool drip = Clock::now() >= nextDrip;
    if (drip) nextDrip += dripInterval;
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      Held& held = connections_[i];
      polled[i] = {.fd = held.closed ? -1 : (held.tls ? held.tls->socket() : held.socket.get()),
                   .events = POLLIN};
      if (held.closed || !drip || held.kept) continue;
      const std::size_t at = held.dripped++;
      bool sent = true;
      if (held.tls) {
        sent = held.tls->send(slowRequest.substr(std::min(at, slowRequest.size() - 1), 1));
      } else if (at < held.toDrip.size()) {
        sent = ::send(held.socket.get(), &held.toDrip[at], 1, MSG_NOSIGNAL) == 1;
      }
      if (!sent) {
        const std::scoped_lock lock(mutex_);
        held.closed = Clock::now();
      }
    }
    poll(polled.data(), polled.size(), static_cast<int>(look.count()));
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      if (polled[i].fd < 0 || polled[i].revents == 0 || !hungUp(polled[i].fd)) continue;
      const std::scoped_lock lock(mutex_);
      connections_[i].closed = Clock::now();
    }
  }
}

std::size_t Siege::stillOpen() const {
  const std::scoped_lock lock(mutex_);
  return static_cast<std::size_t>(
      std::ranges::count_if(connections_, [](const Held& held) { return !held.closed; }));
}

std::vector<Siege::Clock::duration> Siege::lifetimes() const {
  const std::scoped_lock lock(mutex_);
  std::vector<Clock::duration> lifetimes;
  for (const Held& held : connections_)
    if (held.closed) lifetimes.push_back(*held.closed - held.opened);
  return lifetimes;
}

}  // namespace servertest
