#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/file_descriptor.h"

namespace server {

enum Status {
  Ok = 200,
  NotModified = 304,
  BadRequest = 400,
  NotFound = 404,
  LengthRequired = 411,
  PayloadTooLarge = 413,
  UriTooLong = 414,
  UnsupportedType = 415,
  TooManyRequests = 429,
  HeadTooLarge = 431,
  Failed = 500,
};

struct Reply {
  int status = Ok;
  std::vector<std::pair<std::string, std::string>> headers;  ///< Beside Content-Length and Connection.
  std::string body;
  /// In place of `body`, when it is valid: a file of `fileSize` bytes, sent from its start.
  FileDescriptor file;
  std::uint64_t fileSize = 0;
  bool headOnly = false;  ///< Tells the length of the body but leaves it out, as HEAD asks.

  [[nodiscard]] std::uint64_t bodySize() const { return file.valid() ? fileSize : body.size(); }
  /// The status line and the headers, with the blank line that ends them; with `closing`, they say that
  /// the connection ends after this reply.
  [[nodiscard]] std::string head(bool closing) const;
};

/// A reply with no body.
inline Reply statusReply(int status) { return Reply{.status = status}; }

}  // namespace server
