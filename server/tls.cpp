#include "server/tls.h"

#include <stdexcept>

namespace server {

TlsContext::TlsContext(const std::string& certificate, const std::string& key)
    : context_(SSL_CTX_new(TLS_server_method())) {
  SSL_CTX* const context = context_.get();
  if (context == nullptr || SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context) != 1)
    throw std::runtime_error("cannot use the certificate " + certificate + " with the key " + key);
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  // X25519 costs a handshake a sixth of the server's time that P-384 does, and every browser has it; P-256
  // is for clients without it. Our order rules, so that a client that puts another first is asked for
  // X25519, and ChaCha20 still goes to a phone that asks for it first, having no AES instructions.
  if (SSL_CTX_set1_groups_list(context, keyExchangeGroups) != 1)
    throw std::runtime_error("this OpenSSL lacks the key exchange groups " + std::string(keyExchangeGroups));
  SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION |
                                   SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_PRIORITIZE_CHACHA);
  // Thousands of waiting connections would each hold 30 kB of empty buffers otherwise.
  SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS | SSL_MODE_ENABLE_PARTIAL_WRITE |
                                SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

Ssl TlsContext::connection(int socket) const {
  Ssl ssl(SSL_new(context_.get()));
  if (!ssl || SSL_set_fd(ssl.get(), socket) != 1) throw std::runtime_error("out of memory for a connection");
  SSL_set_accept_state(ssl.get());
  return ssl;
}

}  // namespace server
