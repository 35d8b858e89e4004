/*
 * Turns the command line into an Options value, and writes the listening address back out as text.
 * The words are read one by one into the fields, and the rules on which options go together are
 * checked only after the last word, so the options may come in any order. A bad word or
 * combination ends in std::invalid_argument, which main() answers with the usage text.
 */
#include "server/options.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <stdexcept>

#include "server/digits.h"

namespace server {
namespace {

constexpr std::string_view unixPrefix = "unix:";

void setAddress(Options& options, const std::string& address) {
  if (address.starts_with(unixPrefix)) {
    options.socketPath = address.substr(unixPrefix.size());
    if (options.socketPath.empty()) throw std::invalid_argument("--listen unix: needs a path");
    return;
  }
  // The last colon parts host from port, so the colons of an IPv6 address stay in the host:
  // "[::1]:8080" gives "::1" and 8080. With no colon there is no port, and the address is refused
  // below.
  const std::size_t colon = address.rfind(':');
  const auto port =
      colon == std::string::npos ? std::nullopt : parseDigits<std::uint16_t>(address.substr(colon + 1));
  std::string host = address.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (!port || host.empty()) throw std::invalid_argument("--listen needs HOST:PORT, not " + address);
  options.host = host;
  options.port = *port;
  // A non-empty socketPath wins over host and port, so one left by an earlier --listen must go.
  options.socketPath.clear();
}

/// Only a numeric address of 127.0.0.0/8 or ::1: a name could resolve to anything.
bool isLoopback(const std::string& host) {
  in_addr ip4{};
  if (inet_pton(AF_INET, host.c_str(), &ip4) == 1) return (ntohl(ip4.s_addr) >> 24U) == 127;
  in6_addr ip6{};
  return inet_pton(AF_INET6, host.c_str(), &ip6) == 1 && IN6_IS_ADDR_LOOPBACK(&ip6);
}

}  // namespace

std::string Options::address() const {
  if (!socketPath.empty()) return std::string(unixPrefix) + socketPath;
  // Brackets keep the port apart from an IPv6 host: "::1" and 47613 give "[::1]:47613".
  return (isIpv6() ? '[' + host + ']' : host) + ':' + std::to_string(port);
}

std::string Options::url() const {
  if (!socketPath.empty()) return address();
  return (plain ? "http://" : "https://") + address();
}

Options parseOptions(std::span<const std::string> words) {
  Options options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& name = words[i];
    // Steps the loop's own index, so the value is not read as an option next. `name` still refers
    // to the option's word, which the error then names.
    const auto value = [&] {
      if (++i == words.size()) throw std::invalid_argument(name + " needs a value");
      return words[i];
    };
    if (name == "--listen") {
      setAddress(options, value());
    } else if (name == "--db") {
      options.database = value();
    } else if (name == "--cert") {
      options.certificate = value();
    } else if (name == "--key") {
      options.key = value();
    } else if (name == "--site") {
      options.site = value();
    } else if (name == "--plain") {
      options.plain = true;
    } else if (name == "--recover") {
      options.recover = true;
    } else if (name == "--backup-to") {
      options.backupTo = value();
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (options.database.empty()) throw std::invalid_argument("--db is needed");
  if (options.recover || !options.backupTo.empty()) {
    // Counting words shows whether anything else was given: "--db FILE --recover" is 3 and "--db
    // FILE --backup-to COPY" is 4. Both together make 5, and are refused.
    if (words.size() != (options.recover ? 3U : 4U))
      throw std::invalid_argument("--recover and --backup-to each go with --db alone");
    return options;
  }
  if (options.plain) {
    // Whoever reaches a plain listener can claim any player's address, so only this host may.
    if (!options.certificate.empty() || !options.key.empty())
      throw std::invalid_argument("--plain takes no --cert or --key");
    if (options.socketPath.empty() && !isLoopback(options.host))
      throw std::invalid_argument("--plain listens only on a loopback address or a Unix socket, not " +
                                  options.host);
  } else {
    if (options.certificate.empty() || options.key.empty())
      throw std::invalid_argument("--cert and --key are needed, or --plain");
    // Every player would count as the one address of the socket.
    if (!options.socketPath.empty()) throw std::invalid_argument("--listen unix: goes only with --plain");
  }
  return options;
}

}  // namespace server
