#include "server/options.h"

#include <stdexcept>

#include "server/digits.h"

namespace server {
namespace {

void setAddress(Options& options, const std::string& address) {
  const std::size_t colon = address.rfind(':');
  const auto port =
      colon == std::string::npos ? std::nullopt : parseDigits<std::uint16_t>(address.substr(colon + 1));
  std::string host = address.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (!port || host.empty()) throw std::invalid_argument("--listen needs HOST:PORT, not " + address);
  options.host = host;
  options.port = *port;
}

}  // namespace

std::string Options::address() const {
  return (isIpv6() ? '[' + host + ']' : host) + ':' + std::to_string(port);
}

Options parseOptions(std::span<const std::string> words) {
  Options options;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string& name = words[i];
    const auto value = [&] {
      if (i + 1 == words.size()) throw std::invalid_argument(name + " needs a value");
      return words[i + 1];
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
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (options.database.empty() || options.certificate.empty() || options.key.empty())
    throw std::invalid_argument("--db, --cert and --key are all needed");
  return options;
}

}  // namespace server
