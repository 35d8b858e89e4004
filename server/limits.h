#pragma once

#include <chrono>
#include <cstddef>

namespace server {

using namespace std::chrono_literals;

// What one client may cost the server. docs/ranking.md gives the same numbers.

/// From the first byte on the wire to the last byte of the body, handshake included. The game waits 5 s.
inline constexpr auto requestTime = 4s;
/// A reply that cannot be sent for this long is given up.
inline constexpr auto stallTime = 10s;
/// From the end of a reply to the first byte of the next request on the same connection.
inline constexpr auto idleTime = 10s;
/// On one connection; the last reply says that the connection closes, so that the client opens another.
inline constexpr std::size_t mostRequestsPerConnection = 1000;
/// After the reply, what the client still sends is read and thrown away for so long, so that a reply sent
/// before an unread body is not lost to a reset.
inline constexpr auto lingerTime = 1s;
inline constexpr std::size_t mostLingerBytes = 64 * 1024;

inline constexpr std::size_t longestRequestLine = 8 * 1024;
/// The request line and all the header lines together.
inline constexpr std::size_t longestHead = 16 * 1024;
inline constexpr std::size_t mostHeaderLines = 64;
inline constexpr std::size_t longestBody = 1024;  // the game sends 110 at most

inline constexpr std::size_t mostConnections = 8192;  ///< fewer if the open-file limit is lower
/// Per IPv4 address, or per IPv6 /64, which is what one household is given.
inline constexpr std::size_t mostConnectionsPerAddress = 32;

/// A file is sent through a buffer of this size, so a large one costs no more than a small one.
inline constexpr std::size_t fileChunk = 32 * 1024;

/// For requests under way when the server is told to stop.
inline constexpr auto stopGrace = 3s;

}  // namespace server
