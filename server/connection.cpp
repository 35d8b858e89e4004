/*
 * Drives one client's socket through a chain of stages: handshake, receiving, perhaps waiting for
 * another thread, sending, then either receiving again or shutting down and lingering. The caller
 * calls advance() whenever the socket or the wake descriptor is ready, and closes the connection
 * at Close or once deadline() has passed. Bytes go from the socket through the request reader to
 * the routes, whose reply is put into out_ and sent from there. The stage, the deadline and the
 * bytes left over between requests are all the state that lasts from one call to the next.
 */
#include "server/connection.h"

#include <openssl/err.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "server/limits.h"

namespace server {
namespace {

/// A TLS record holds up to 16 kB; a head arrives in one or two reads of this.
constexpr std::size_t readChunk = 4096;

}  // namespace

// The handshake does not renew this deadline, so it and the first request share one requestTime.
Connection::Connection(FileDescriptor socket, const TlsContext* tls, Routes& routes, AddressCounts* players)
    : socket_(std::move(socket)),
      tls_(tls),
      routes_(routes),
      players_(players),
      stage_(tls == nullptr ? Stage::Receiving : Stage::Handshake),
      began_(Clock::now()),
      deadline_(began_ + requestTime) {}

// The stages are tested in the order they follow each other, so one call can go from the handshake
// to a sent reply. A stage that has not changed means that the socket blocked or failed, and its
// Want goes to the caller.
Connection::Want Connection::advance() {
  ERR_clear_error();  // A TLS call's error is told by the queue, which must start empty.
  if (tls_ != nullptr && !ssl_) ssl_ = tls_->connection(socket_.get());
  if (stage_ == Stage::Handshake) {
    const int result = SSL_accept(ssl_.get());
    if (result != 1) return waitFor(result);
    stage_ = Stage::Receiving;
  }
  if (stage_ == Stage::Receiving) {
    const Want want = receive();
    if (stage_ == Stage::Receiving) return want;
  }
  if (stage_ == Stage::Waiting) {
    std::optional<Reply> reply = Routes::collect(ticket_);
    if (!reply) return Want::Wait;
    ticket_.reset();
    startReply(std::move(*reply), true);
  }
  if (stage_ == Stage::Sending) {
    const Want want = send();
    if (stage_ == Stage::Sending) return want;
    // The next request waits for the next round, so that one client's pipeline cannot hold the others.
    if (stage_ == Stage::Receiving) return Want::Again;
  }
  if (stage_ == Stage::ShuttingDown) {
    if (ssl_) {
      const int result = SSL_shutdown(ssl_.get());
      // A result of 0 means that our closing alert is out and the client's has not come, which is
      // enough to go on. A blocked call is made again in the next round; any other failure still
      // goes on to the plain shutdown.
      if (result < 0 && waitFor(result) != Want::Close) return waitFor(result);
    }
    ::shutdown(socket_.get(), SHUT_WR);
    // Closing a socket with unread bytes makes TCP send a reset, which can destroy a reply that
    // the client has not read yet. So only the sending side closes here, and linger() reads the
    // rest away.
    stage_ = Stage::Lingering;
    deadline_ = Clock::now() + lingerTime;
  }
  return linger();
}

Connection::Phase Connection::phase() const {
  // A request that waits for another thread counts as Leaving too.
  if (stage_ == Stage::Handshake || stage_ == Stage::Receiving) return idle_ ? Phase::Idle : Phase::Arriving;
  return Phase::Leaving;
}

Connection::Want Connection::receive() {
  const auto started = [this] { return stage_ == Stage::Waiting ? Want::Wait : Want::Write; };
  // Bytes left from the last round go first, as no socket event will announce them. unread_ is
  // emptied beforehand because startReply() fills it again during take().
  if (!unread_.empty() && take(std::exchange(unread_, {}))) return started();
  std::array<char, readChunk> chunk{};
  // Reading goes on until the socket blocks: OpenSSL may hold decrypted bytes that polling the
  // socket would not show.
  while (true) {
    const Moved read = readSome(chunk);
    if (read.bytes == 0) return read.want;
    if (idle_) {
      idle_ = false;
      began_ = Clock::now();
      deadline_ = began_ + requestTime;
    }
    if (take({chunk.data(), read.bytes})) return started();
  }
}

bool Connection::take(std::string_view bytes) {
  reader_.feed(bytes);
  if (reader_.stage() == RequestReader::Stage::HeadRead) {
    if (const auto refusal = screen()) {
      // A body left unread would be taken for the next request.
      const Request& request = reader_.request();
      refused_ = *refusal;
      startReply(statusReply(*refusal), reader_.statedLength() == 0 && !request.has("transfer-encoding"));
      return true;
    }
    reader_.expectBody(reader_.statedLength());
  }
  // Tested after the head and not instead of it, since a request without a body must be answered
  // now: no further byte may come.
  if (reader_.stage() == RequestReader::Stage::Done) {
    Routes::Answer answer = routes_.answer(reader_.request());
    if (auto* ticket = std::get_if<RankingTable::Ticket>(&answer)) {
      ticket_ = std::move(*ticket);
      stage_ = Stage::Waiting;
      deadline_ = Clock::now() + stallTime;
      return true;
    }
    startReply(std::get<Reply>(std::move(answer)), true);
    return true;
  }
  if (reader_.stage() == RequestReader::Stage::Refused) {
    refused_ = reader_.refusal();
    // After a request that cannot be parsed, nobody can tell where the next one starts, so the
    // connection closes.
    startReply(statusReply(refused_), false);
    return true;
  }
  return false;
}

std::optional<int> Connection::screen() {
  const Request& request = reader_.request();
  if (players_ != nullptr) {
    // Two would leave it to us which one the front meant.
    const auto named = std::ranges::count(request.headers, playerAddressHeader,
                                          [](const auto& h) { return std::string_view(h.first); });
    const auto key = named == 1 ? addressKeyOf(*request.header(playerAddressHeader)) : std::nullopt;
    if (!key) return BadRequest;
    // send() gave back the place of the request before, so one connection does not count twice
    // here.
    auto place = AddressPlace::take(*players_, *key);
    if (!place) return TooManyRequests;
    player_ = std::move(*place);
  }
  return routes_.screen(request, reader_.statedLength());
}

void Connection::startReply(Reply reply, bool mayKeep) {
  ++served_;
  // served_ already includes this reply: were the limit 3, the first two could keep the connection
  // and the third would announce the close.
  keeping_ = mayKeep && reader_.request().persistent && !closing_ && served_ < mostRequestsPerConnection;
  out_ = reply.head(!keeping_);
  sent_ = 0;
  fileOffset_ = 0;
  if (!reply.headOnly) {
    out_ += reply.body;
    if (reply.file.valid()) {
      file_ = std::move(reply.file);
      fileLeft_ = reply.fileSize;
    }
  }
  // Both the rest and the persistent flag above must be taken before the reader is replaced, or
  // requests sent ahead would be lost.
  unread_ = reader_.takeRest();
  reader_ = {};
  stage_ = Stage::Sending;
  deadline_ = Clock::now() + stallTime;
}

Connection::Want Connection::send() {
  while (true) {
    if (sent_ == out_.size()) {
      if (fileLeft_ == 0) break;
      // The file goes out piece by piece through out_: with pieces of 64 kB, a file of 150 kB
      // takes 64, 64 and 22. A short read is fine, as the offsets move by what came.
      out_.resize(std::min<std::uint64_t>(fileLeft_, fileChunk));
      const ssize_t length = pread(file_.get(), out_.data(), out_.size(), static_cast<off_t>(fileOffset_));
      // A file cut short under us cannot keep the length already sent: only closing tells the client.
      if (length <= 0) return Want::Close;
      out_.resize(static_cast<std::size_t>(length));
      sent_ = 0;
      fileOffset_ += out_.size();
      fileLeft_ -= out_.size();
    }
    // After a blocked write out_ and sent_ stay as they are, so the next call offers the same
    // bytes, as OpenSSL demands of a repeated SSL_write.
    const Moved written = writeSome(std::string_view(out_).substr(sent_));
    if (written.bytes == 0) return written.want;
    sent_ += written.bytes;
    // Progress renews the deadline, so a slow download may take long, but one that stalls is
    // dropped after stallTime.
    deadline_ = Clock::now() + stallTime;
  }
  out_ = {};
  file_.reset();
  player_.reset();
  if (keeping_ && !closing_) {
    stage_ = Stage::Receiving;
    // Leftover bytes mean that the next request has begun, so it gets requestTime instead of
    // idleTime.
    idle_ = unread_.empty();
    began_ = Clock::now();
    deadline_ = began_ + (idle_ ? idleTime : requestTime);
    return Want::Read;
  }
  stage_ = Stage::ShuttingDown;
  return Want::Write;
}

Connection::Want Connection::linger() {
  std::array<char, readChunk> scratch{};
  while (true) {
    // Read past TLS, as the bytes are thrown away undecrypted. lingered_ adds up over calls, so
    // the limit holds for the whole lingering.
    const ssize_t length = ::recv(socket_.get(), scratch.data(), scratch.size(), 0);
    if (length > 0) {
      lingered_ += static_cast<std::size_t>(length);
      if (lingered_ > mostLingerBytes) return Want::Close;
    } else if (length < 0 && errno == EINTR) {
      continue;
    } else {
      return length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Want::Read : Want::Close;
    }
  }
}

template <typename Call>
Connection::Moved Connection::plainly(Call call, Want blocked) {
  while (true) {
    const ssize_t length = call();
    if (length > 0) return {.bytes = static_cast<std::size_t>(length)};
    if (length < 0 && errno == EINTR) continue;
    // A length of 0 is the end of the stream and closes; errno means something only after a
    // negative length.
    return {.want = length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? blocked : Want::Close};
  }
}

Connection::Moved Connection::overTls(int length) const {
  if (length <= 0) return {.want = waitFor(length)};
  return {.bytes = static_cast<std::size_t>(length)};
}

Connection::Moved Connection::readSome(std::span<char> into) {
  if (ssl_) return overTls(SSL_read(ssl_.get(), into.data(), static_cast<int>(into.size())));
  return plainly([&] { return ::recv(socket_.get(), into.data(), into.size(), 0); }, Want::Read);
}

Connection::Moved Connection::writeSome(std::string_view bytes) {
  if (ssl_) return overTls(SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size())));
  // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE, which by default
  // ends the process.
  return plainly([&] { return ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); },
                 Want::Write);
}

Connection::Want Connection::waitFor(int result) const {
  // A TLS read can wait for room to write and a write for bytes to read, so the answer comes from
  // OpenSSL and not from the kind of call.
  switch (SSL_get_error(ssl_.get(), result)) {
    case SSL_ERROR_WANT_READ: return Want::Read;
    case SSL_ERROR_WANT_WRITE: return Want::Write;
    default: return Want::Close;
  }
}

}  // namespace server
