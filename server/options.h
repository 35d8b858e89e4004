#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::string_view usage =
    "usage: pelka-ranking [--listen HOST:PORT] [--site DIR] --db FILE --cert FILE --key FILE\n"
    "  --listen  where to take connections; 127.0.0.1:47613 by default, and port 0 picks a free one\n"
    "  --site    serves the files of DIR at /, beside the ranking\n"
    "  --db      the ranking's database, made if it is not there\n"
    "  --cert    the certificate, in PEM, with any intermediate ones after it\n"
    "  --key     its private key, in PEM";

struct Options {
  std::string host = "127.0.0.1";  ///< An IPv6 address is held without its brackets.
  std::uint16_t port = 47613;      ///< 0 picks a free one.
  std::string database;
  std::string certificate;
  std::string key;
  std::string site;  ///< A folder, or empty for none.

  [[nodiscard]] bool isIpv6() const { return host.find(':') != std::string::npos; }
  /// HOST:PORT, as written in a URL.
  [[nodiscard]] std::string address() const;
};

/// Reads the words after the program's name. Throws std::invalid_argument, saying what is wrong.
Options parseOptions(std::span<const std::string> words);

}  // namespace server
