#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/file_descriptor.h"
#include "support/child_process.h"

namespace servertest {

using server::FileDescriptor;

/// A loopback address other than 127.0.0.1, one for each number, so that a test can play many clients.
std::string loopbackAddress(int number);
/// A TCP connection to the port on 127.0.0.1 from `source`; it blocks. Invalid if it cannot be made.
FileDescriptor connectFrom(const std::string& source, std::uint16_t port);
/// The port of a URL such as "https://127.0.0.1:PORT".
std::uint16_t portOf(const std::string& url);

struct Reply {
  int status = 0;                              ///< 0 if no reply arrived.
  std::map<std::string, std::string> headers;  ///< Names in lower case.
  std::string body;

  /// The header's value, or empty.
  [[nodiscard]] std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
  }
};

/// A client that sends whatever it is told, over TLS, where it does not check the server's certificate, or
/// in plain text, as a front does.
class RawClient {
 public:
  enum class Transport { Tls, Plain };

  /// Connects and, over TLS, shakes hands; check valid().
  explicit RawClient(std::uint16_t port, const std::string& source = "127.0.0.1",
                     Transport transport = Transport::Tls);
  /// Connects to a Unix socket, in plain text.
  explicit RawClient(const std::string& unixSocket);
  [[nodiscard]] bool valid() const { return socket_.valid() && (ssl_ != nullptr || !tls_); }

  /// False once the server has hung up.
  bool send(std::string_view bytes);
  /// All that the server sends until it hangs up, or until `patience` runs out.
  std::string receiveAll(std::chrono::seconds patience = std::chrono::seconds{30});
  /// Sends `bytes` over and over, `times` in all, while it reads what the server sends, on this one thread,
  /// since a TLS connection cannot be read and written from two; returns all that the server sent until it
  /// hung up, or until `patience` ran out.
  std::string pipeline(std::string_view bytes, std::size_t times,
                       std::chrono::seconds patience = std::chrono::seconds{60});
  /// The next reply on a kept connection, whose body is left out if it answers a HEAD; its status is 0 if
  /// the server hangs up before it is whole.
  Reply receiveReply(std::chrono::seconds patience = std::chrono::seconds{30}, bool toHead = false);
  [[nodiscard]] int socket() const { return socket_.get(); }

 private:
  struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
  };
  /// One read or write over the connection's transport: the bytes moved, or as SSL_read() and recv() say.
  long readSome(std::span<char> into);
  long writeSome(std::string_view bytes);

  FileDescriptor socket_;
  bool tls_ = true;
  std::string received_;  ///< Of the reply after the one that receiveReply() gave.
  std::unique_ptr<SSL, SslFree> ssl_;
};

Reply parseReply(const std::string& raw);
/// The first reply that is whole, as long as its Content-Length says unless it answers a HEAD, and the
/// bytes that it takes.
std::optional<std::pair<Reply, std::size_t>> firstReply(std::string_view raw, bool toHead = false);
/// The whole replies, one after another.
std::vector<Reply> parseReplies(std::string_view raw);

/// Sends the request on a connection of its own, and reads its reply.
Reply roundTrip(std::uint16_t port, std::string_view request,
                RawClient::Transport transport = RawClient::Transport::Tls);
/// A whole request: the method, target and header lines given, and the body with its length.
std::string request(std::string_view method, std::string_view target, std::string_view headers = "",
                    std::optional<std::string_view> body = std::nullopt);

/// The ranking program, with options of the test's choosing, and with `prepare` run just before it
/// starts. Its errors come out with its standard output.
class LaunchedServer {
 public:
  explicit LaunchedServer(
      std::vector<std::string> command, const std::function<void()>& prepare = [] {});

  /// The port it listens on, or 0 if it did not start or listens on a Unix socket; `firstLine` holds what
  /// it said.
  std::uint16_t port = 0;
  [[nodiscard]] bool started() const { return firstLine.starts_with("listening on "); }
  std::string firstLine;
  support::ChildProcess process;

 private:
  LaunchedServer(std::vector<char*> arguments, const std::function<void()>& prepare);
};

/// The resident memory of the process that was started with `word` among its arguments, in bytes; and the
/// most it ever held.
struct Memory {
  std::size_t resident = 0;
  std::size_t peak = 0;
};
Memory memoryOfProcessWith(const std::string& word);

}  // namespace servertest
