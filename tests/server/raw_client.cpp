#include "tests/server/raw_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace servertest {
namespace {

SSL_CTX* clientContext() {
  static SSL_CTX* const context = [] {
    std::signal(SIGPIPE, SIG_IGN);  // The server may hang up while we write.
    SSL_CTX* made = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);
    SSL_CTX_set1_groups_list(made, "X25519:P-256");  // as the game's client and every browser offer them
    return made;
  }();
  return context;
}

sockaddr_in loopback(const std::string& address, std::uint16_t port) {
  sockaddr_in socketAddress{.sin_family = AF_INET, .sin_port = htons(port)};
  inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
  return socketAddress;
}

}  // namespace

std::string loopbackAddress(int number) {
  constexpr int perBlock = 250;
  return "127.1." + std::to_string(number / perBlock) + '.' + std::to_string(number % perBlock + 1);
}

FileDescriptor connectFrom(const std::string& source, std::uint16_t port) {
  FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  setsockopt(socket.get(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
  const sockaddr_in from = loopback(source, 0);
  const sockaddr_in to = loopback("127.0.0.1", port);
  if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
      connect(socket.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
    return {};
  return socket;
}

std::uint16_t portOf(const std::string& url) {
  return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
}

RawClient::RawClient(std::uint16_t port, const std::string& source, Transport transport)
    : socket_(connectFrom(source, port)), tls_(transport == Transport::Tls) {
  if (!socket_.valid() || !tls_) return;
  ssl_.reset(SSL_new(clientContext()));
  SSL_set_fd(ssl_.get(), socket_.get());
  if (SSL_connect(ssl_.get()) != 1) ssl_.reset();
  ERR_clear_error();
}

RawClient::RawClient(const std::string& unixSocket)
    : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), tls_(false) {
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  unixSocket.copy(std::data(address.sun_path), sizeof address.sun_path - 1);
  if (connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    socket_.reset();
}

bool RawClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const long sent = writeSome(bytes);
    if (sent <= 0) {
      ERR_clear_error();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawClient::pipeline(std::string_view bytes, std::size_t times, std::chrono::seconds patience) {
  fcntl(socket_.get(), F_SETFL, fcntl(socket_.get(), F_GETFL) | O_NONBLOCK);
  const auto until = std::chrono::steady_clock::now() + patience;
  std::string received;
  std::array<char, 16384> chunk{};
  std::size_t sent = 0;  // of the current copy of `bytes`
  bool sending = times > 0;
  const auto wants = [&](long result) {
    if (!tls_) return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    const int error = SSL_get_error(ssl_.get(), static_cast<int>(result));
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
  };
  while (std::chrono::steady_clock::now() < until) {
    pollfd polled{.fd = socket_.get(), .events = static_cast<short>(POLLIN | (sending ? POLLOUT : 0))};
    poll(&polled, 1, 100);
    while (sending) {
      const std::string_view rest = bytes.substr(sent);
      const long written = writeSome(rest);
      if (written <= 0) {
        sending = wants(written);
        break;
      }
      sent += static_cast<std::size_t>(written);
      if (sent == bytes.size()) {
        sent = 0;
        sending = --times > 0;
      }
    }
    while (true) {
      const long length = readSome(chunk);
      if (length > 0) {
        received.append(chunk.data(), static_cast<std::size_t>(length));
        continue;
      }
      if (!wants(length)) {
        ERR_clear_error();
        return received;
      }
      break;
    }
  }
  ERR_clear_error();
  return received;
}

Reply RawClient::receiveReply(std::chrono::seconds patience, bool toHead) {
  const timeval timeout{.tv_sec = patience.count()};
  setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::array<char, 16384> chunk{};
  while (true) {
    if (const auto first = firstReply(received_, toHead)) {
      received_.erase(0, first->second);
      return first->first;
    }
    const long length = readSome(chunk);
    if (length <= 0) {
      ERR_clear_error();
      return {};
    }
    received_.append(chunk.data(), static_cast<std::size_t>(length));
  }
}

std::string RawClient::receiveAll(std::chrono::seconds patience) {
  const timeval timeout{.tv_sec = patience.count()};
  setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string received = std::exchange(received_, {});
  std::array<char, 16384> chunk{};
  for (long length = 0; (length = readSome(chunk)) > 0;)
    received.append(chunk.data(), static_cast<std::size_t>(length));
  ERR_clear_error();
  return received;
}

long RawClient::readSome(std::span<char> into) {
  return tls_ ? SSL_read(ssl_.get(), into.data(), static_cast<int>(into.size()))
              : ::recv(socket_.get(), into.data(), into.size(), 0);
}

long RawClient::writeSome(std::string_view bytes) {
  return tls_ ? SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size()))
              : ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

Reply parseReply(const std::string& raw) {
  Reply reply;
  const std::size_t headEnd = raw.find("\r\n\r\n");
  if (!raw.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) return reply;
  reply.status = std::stoi(raw.substr(9, 3));
  std::istringstream lines(raw.substr(0, headEnd));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 2);
    if (value.ends_with('\r')) value.pop_back();
    reply.headers[name] = value;
  }
  reply.body = raw.substr(headEnd + 4);
  return reply;
}

std::optional<std::pair<Reply, std::size_t>> firstReply(std::string_view raw, bool toHead) {
  const std::size_t headEnd = raw.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return std::nullopt;
  Reply reply = parseReply(std::string(raw.substr(0, headEnd + 4)));
  const std::string length = reply.header("content-length");
  const std::size_t size = headEnd + 4 + (length.empty() || toHead ? 0 : std::stoul(length));
  if (reply.status == 0 || raw.size() < size) return std::nullopt;
  reply.body = raw.substr(headEnd + 4, size - headEnd - 4);
  return std::pair(std::move(reply), size);
}

std::vector<Reply> parseReplies(std::string_view raw) {
  std::vector<Reply> replies;
  while (const auto first = firstReply(raw)) {
    replies.push_back(first->first);
    raw.remove_prefix(first->second);
  }
  return replies;
}

Reply roundTrip(std::uint16_t port, std::string_view request, RawClient::Transport transport) {
  RawClient client(port, "127.0.0.1", transport);
  if (!client.valid()) return {};
  client.send(request);
  return client.receiveReply(std::chrono::seconds{30}, request.starts_with("HEAD "));
}

std::string request(std::string_view method, std::string_view target, std::string_view headers,
                    std::optional<std::string_view> body) {
  std::string text = std::string(method) + ' ' + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  text += headers;
  if (body) text += "Content-Length: " + std::to_string(body->size()) + "\r\n";
  return text + "\r\n" + std::string(body.value_or(""));
}

namespace {

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

LaunchedServer::LaunchedServer(std::vector<std::string> command, const std::function<void()>& prepare)
    : LaunchedServer(pointersTo(command), prepare) {}

LaunchedServer::LaunchedServer(std::vector<char*> arguments, const std::function<void()>& prepare)
    : process([&] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        prepare();
        execv(arguments[0], arguments.data());
      }) {
  firstLine = process.readLine();
  if (firstLine.starts_with("listening on http")) port = portOf(firstLine);
}

Memory memoryOfProcessWith(const std::string& word) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream commandLine(entry.path() / "cmdline");
    std::string arguments((std::istreambuf_iterator<char>(commandLine)), {});
    if (arguments.find(word + '\0') == std::string::npos || entry.path().filename() == "self") continue;
    Memory memory;
    std::ifstream status(entry.path() / "status");
    for (std::string line; std::getline(status, line);) {
      constexpr std::size_t kibibyte = 1024;
      if (line.starts_with("VmRSS:")) memory.resident = std::stoul(line.substr(6)) * kibibyte;
      if (line.starts_with("VmHWM:")) memory.peak = std::stoul(line.substr(6)) * kibibyte;
    }
    if (memory.resident > 0) return memory;
  }
  return {};
}

}  // namespace servertest
