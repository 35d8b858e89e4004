#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/obj_mac.h>
#include <openssl/ssl.h>

#include <memory>
#include <optional>
#include <string>

#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

/// The group that the server settles on with a client that offers `groups`, in its order, or the system's
/// own choice if none are given; empty if they do not agree on one.
std::optional<int> negotiatedGroup(std::uint16_t port, const std::optional<std::string>& groups,
                                   int version) {
  const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                                  SSL_CTX_free);
  SSL_CTX_set_min_proto_version(context.get(), version);
  SSL_CTX_set_max_proto_version(context.get(), version);
  if (groups && SSL_CTX_set1_groups_list(context.get(), groups->c_str()) != 1) return std::nullopt;
  const servertest::FileDescriptor socket = servertest::connectFrom("127.0.0.1", port);
  const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
  SSL_set_fd(ssl.get(), socket.get());
  const bool connected = SSL_connect(ssl.get()) == 1;
  ERR_clear_error();
  if (!connected) return std::nullopt;
  return SSL_get_negotiated_group(ssl.get());
}

TEST(KeyExchange, TheServerSettlesOnX25519FirstThenP256) {
  const support::RankingServer server;
  const std::uint16_t port = servertest::portOf(server.url());
  const struct {
    std::optional<std::string> offered;
    int version;
    std::optional<int> group;
  } cases[] = {
      // This machine's own configuration puts P-384 first.
      {std::nullopt, TLS1_3_VERSION, NID_X25519},
      {std::nullopt, TLS1_2_VERSION, NID_X25519},
      {"P-384:P-256:X25519", TLS1_3_VERSION, NID_X25519},
      {"P-256:X25519", TLS1_2_VERSION, NID_X25519},
      // A share that the client sends at once is taken, rather than asked again for.
      {"P-256:X25519", TLS1_3_VERSION, NID_X9_62_prime256v1},
      {"P-384:P-256", TLS1_3_VERSION, NID_X9_62_prime256v1},
      {"P-384:P-521", TLS1_3_VERSION, std::nullopt},
  };
  for (const auto& [offered, version, group] : cases)
    EXPECT_EQ(negotiatedGroup(port, offered, version), group)
        << offered.value_or("default") << ' ' << version;
}

}  // namespace
