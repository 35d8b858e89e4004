#pragma once

#include <openssl/ssl.h>

#include <memory>
#include <string>

namespace server {

/// In the order of preference, for OpenSSL.
inline constexpr const char* keyExchangeGroups = "X25519:P-256";

struct SslFree {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};
using Ssl = std::unique_ptr<SSL, SslFree>;

/// The server's certificate and key, and the settings of every connection.
class TlsContext {
 public:
  /// Throws std::runtime_error unless the two files hold a certificate and its key.
  TlsContext(const std::string& certificate, const std::string& key);

  /// A connection on the socket, in the server's role, that does not block.
  [[nodiscard]] Ssl connection(int socket) const;

 private:
  struct SslContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
  };
  std::unique_ptr<SSL_CTX, SslContextFree> context_;
};

}  // namespace server
