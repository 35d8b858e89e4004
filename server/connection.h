#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/file_descriptor.h"
#include "server/http_request.h"
#include "server/routes.h"
#include "server/tls.h"

namespace server {

using Clock = std::chrono::steady_clock;

/// One client's connection, from the handshake to the close, for one request. It never blocks: advance()
/// does what the socket allows and tells what to wait for.
class Connection {
 public:
  /// Wait is for a reply that another thread makes; the routes' wake descriptor tells when to look again.
  enum class Want { Read, Write, Close, Wait };

  Connection(FileDescriptor socket, const TlsContext& tls, Routes& routes);

  Want advance();

  /// While the request arrives; after it, the connection is leaving.
  [[nodiscard]] bool arriving() const { return stage_ == Stage::Handshake || stage_ == Stage::Receiving; }
  /// When it is to be closed, whatever it is doing then.
  [[nodiscard]] Clock::time_point deadline() const { return deadline_; }

 private:
  enum class Stage { Handshake, Receiving, Waiting, Sending, ShuttingDown, Lingering };

  Want receive();
  void startReply(Reply reply);
  Want send();
  Want linger();
  /// What the last TLS call that did not succeed waits for.
  [[nodiscard]] Want waitFor(int result) const;

  FileDescriptor socket_;
  const TlsContext& tls_;
  Routes& routes_;
  Ssl ssl_;  ///< Made at the first byte, so that an idle connection costs little.
  Stage stage_ = Stage::Handshake;
  Clock::time_point deadline_;

  RequestReader reader_;
  RankingTable::Ticket ticket_;  ///< While it waits.
  std::string out_;              ///< What is to be sent next: the head and a body, or a part of the file.
  std::size_t sent_ = 0;         ///< Of out_.
  FileDescriptor file_;
  std::uint64_t fileOffset_ = 0;
  std::uint64_t fileLeft_ = 0;
  std::size_t lingered_ = 0;  ///< Bytes thrown away after the reply.
};

}  // namespace server
