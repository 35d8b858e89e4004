#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "server/client_address.h"
#include "server/file_descriptor.h"
#include "server/http_request.h"
#include "server/routes.h"
#include "server/tls.h"

namespace server {

using Clock = std::chrono::steady_clock;

/// The header in which a front on this host names the player that it passes a request on for.
inline constexpr std::string_view playerAddressHeader = "x-real-ip";

/// One client's connection, from the handshake to the close, for its requests one after another. It never
/// blocks: advance() does what the socket allows and tells what to wait for.
class Connection {
 public:
  /// Again: to be advanced once more soon, whatever the socket does, for the next request may be here
  /// already. Wait: for a reply that another thread makes; the routes' wake descriptor tells when to look
  /// again.
  enum class Want { Read, Write, Again, Close, Wait };
  enum class Phase {
    Idle,      ///< Waiting for a request after the one before it.
    Arriving,  ///< Shaking hands, or receiving a request.
    Leaving,   ///< Sending a reply, or closing.
  };

  /// With no `tls`, it speaks plain HTTP to a front, and counts each request in `players` under the
  /// address that the front names.
  Connection(FileDescriptor socket, const TlsContext* tls, Routes& routes, AddressCounts* players);

  Want advance();
  /// Closes the connection after the reply under way, or after the next.
  void closeAfterReply() { closing_ = true; }

  [[nodiscard]] Phase phase() const;
  /// Whether a reply is on its way out, as opposed to lingering after it or waiting for it to be made.
  [[nodiscard]] bool sending() const { return stage_ == Stage::Sending || stage_ == Stage::ShuttingDown; }
  /// The status of the refusal sent since the last call, or 0.
  int takeRefusal() { return std::exchange(refused_, 0); }
  /// When the request under way began: at the opening, or at its first byte after the reply before it.
  [[nodiscard]] Clock::time_point requestBegan() const { return began_; }
  /// When it is to be closed, whatever it is doing then.
  [[nodiscard]] Clock::time_point deadline() const { return deadline_; }

 private:
  enum class Stage { Handshake, Receiving, Waiting, Sending, ShuttingDown, Lingering };
  /// Of one read or write: how many bytes it moved, or, if none, what it waits for.
  struct Moved {
    std::size_t bytes = 0;
    Want want = Want::Close;
  };

  Want receive();
  /// Takes bytes of a request; true once they have made a reply start, or wait.
  bool take(std::string_view bytes);
  /// The status that refuses the request whose head has come, or none.
  std::optional<int> screen();
  /// With `mayKeep`, the connection may stay for the next request.
  void startReply(Reply reply, bool mayKeep);
  Want send();
  Want linger();
  Moved readSome(std::span<char> into);
  Moved writeSome(std::string_view bytes);
  /// A plain read or write, `call`, made again when a signal cuts it short; `blocked` is what it waits for
  /// when the socket has nothing or no room now.
  template <typename Call>
  static Moved plainly(Call call, Want blocked);
  /// What a TLS read or write that gave `length` moved, or waits for.
  [[nodiscard]] Moved overTls(int length) const;
  /// What the last TLS call that did not succeed waits for.
  [[nodiscard]] Want waitFor(int result) const;

  FileDescriptor socket_;
  const TlsContext* tls_;
  Routes& routes_;
  AddressCounts* players_;
  Ssl ssl_;  ///< Made at the first byte, so that an idle connection costs little.
  Stage stage_;
  Clock::time_point began_;
  Clock::time_point deadline_;

  RequestReader reader_;
  RankingTable::Ticket ticket_;  ///< While it waits.
  std::string unread_;           ///< Bytes that came after the request being answered.
  std::size_t served_ = 0;
  bool idle_ = false;     ///< Waiting for the first byte of a request after the one before it.
  bool keeping_ = false;  ///< The connection stays after the reply under way.
  bool closing_ = false;  ///< It closes after the reply under way.
  AddressPlace player_;   ///< Held from the head of a request that a front passes on to the end of its reply.
  std::string out_;       ///< What is to be sent next: the head and a body, or a part of the file.
  std::size_t sent_ = 0;  ///< Of out_.
  FileDescriptor file_;
  std::uint64_t fileOffset_ = 0;
  std::uint64_t fileLeft_ = 0;
  std::size_t lingered_ = 0;  ///< Bytes thrown away after the reply.
  int refused_ = 0;           ///< The status of a refusal that the front has not counted yet.
};

}  // namespace server
