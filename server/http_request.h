#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct Request {
  std::string method;
  std::string target;  ///< As sent: path and query.
  /// The target's path, percent-decoded; empty if it is not a path or is badly escaped.
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  ///< Names in lower case.
  std::string body;
  /// False if the client closes the connection after this request: HTTP/1.0, or "Connection: close".
  bool persistent = true;

  /// The first value of the header; `name` in lower case.
  [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
  [[nodiscard]] bool has(std::string_view name) const { return header(name).has_value(); }
};

/// Reads one request from a byte stream, keeping within the limits of server/limits.h.
class RequestReader {
 public:
  enum class Stage {
    Head,      ///< Wants more of the head.
    HeadRead,  ///< The head is in request(); call expectBody().
    Body,      ///< Wants more of the body.
    Done,      ///< request() is whole; takeRest() gives the bytes that came after it.
    Refused,   ///< refusal() tells the status.
  };

  /// Takes bytes that follow those given before.
  void feed(std::string_view bytes);
  /// After the head: the length of the body to read, at most longestBody.
  void expectBody(std::size_t length);

  [[nodiscard]] Stage stage() const { return stage_; }
  [[nodiscard]] int refusal() const { return refusal_; }
  /// The length that the head states, or 0. Valid from HeadRead on.
  [[nodiscard]] std::size_t statedLength() const { return statedLength_; }
  [[nodiscard]] Request& request() { return request_; }
  /// Bytes that followed the request, as the start of the next one.
  std::string takeRest() { return std::exchange(rest_, {}); }

 private:
  void readHead(std::size_t end);
  void refuse(int status);
  void takeBody();

  Stage stage_ = Stage::Head;
  int refusal_ = 0;
  std::string bytes_;  ///< The head, then the body as it arrives.
  std::string rest_;   ///< What came after the body.
  std::size_t bodyLength_ = 0;
  std::size_t statedLength_ = 0;
  Request request_;
};

}  // namespace server
