#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::string_view usage =
    "usage: pelka-ranking [--listen HOST:PORT|unix:PATH] [--site DIR] --db FILE (--cert FILE --key FILE | "
    "--plain)\n"
    "       pelka-ranking --db FILE (--recover | --backup-to COPY)\n"
    "  --listen  where to take connections; 127.0.0.1:47613 by default, and port 0 picks a free one\n"
    "  --site    serves the files of DIR at /, beside the ranking\n"
    "  --db      the ranking's database, made if it is not there\n"
    "  --cert    the certificate, in PEM, with any intermediate ones after it\n"
    "  --key     its private key, in PEM\n"
    "  --plain   plain HTTP for a front on this host, in place of TLS: only on a loopback address or a Unix\n"
    "            socket, and each request must carry the player's address in X-Real-IP\n"
    "  --recover    moves a damaged database's files into a new folder beside it, and makes it anew from "
    "what\n"
    "               can be read of them\n"
    "  --backup-to  copies the database, while other processes go on using it, to COPY";

struct Options {
  std::string host = "127.0.0.1";  ///< An IPv6 address is held without its brackets.
  std::uint16_t port = 47613;      ///< 0 picks a free one.
  std::string socketPath;          ///< A Unix socket to listen on in place of the host and port.
  bool plain = false;
  std::string database;
  std::string certificate;
  std::string key;
  std::string site;  ///< A folder, or empty for none.
  bool recover = false;
  std::string backupTo;  ///< Where to copy the database to, or empty to serve.

  [[nodiscard]] bool isIpv6() const { return host.find(':') != std::string::npos; }
  /// HOST:PORT, as written in a URL, or unix:PATH.
  [[nodiscard]] std::string address() const;
  /// The address with its scheme: https://HOST:PORT, http://HOST:PORT or unix:PATH.
  [[nodiscard]] std::string url() const;
};

/// Reads the words after the program's name. Throws std::invalid_argument, saying what is wrong.
Options parseOptions(std::span<const std::string> words);

}  // namespace server
