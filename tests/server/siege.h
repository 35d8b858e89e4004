#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/server/raw_client.h"

namespace servertest {

/// Connections that hold places at a server without ever finishing a request, from many loopback
/// addresses: some never say a word, some send their handshake or their request a byte at a time, and some
/// keep their connection after one request and say nothing more.
class Siege {
 public:
  using Clock = std::chrono::steady_clock;
  struct Plan {
    int idle = 0;
    int dripping = 0;  ///< Half of them drip the handshake, half a request after it.
    std::chrono::milliseconds dripInterval{500};
    int kept = 0;
    int perAddress = 20;
    int firstAddress = 0;  ///< The number of the first loopback address, as loopbackAddress() takes it.
  };

  /// Opens every connection, then drips and watches them on a thread of its own.
  Siege(std::uint16_t port, const Plan& plan);
  ~Siege();
  Siege(const Siege&) = delete;
  Siege& operator=(const Siege&) = delete;

  [[nodiscard]] std::size_t size() const { return connections_.size(); }
  [[nodiscard]] std::size_t stillOpen() const;
  /// For each connection that the server has closed, the time from its opening to its closing.
  [[nodiscard]] std::vector<Clock::duration> lifetimes() const;

 private:
  struct Held {
    FileDescriptor socket;
    std::optional<RawClient> tls;  ///< For one that drips its request, or keeps its connection.
    bool kept = false;
    std::string toDrip;  ///< For one that drips its handshake.
    std::size_t dripped = 0;
    Clock::time_point opened;
    std::optional<Clock::time_point> closed;
  };

  void watch(std::chrono::milliseconds dripInterval);

  std::vector<Held> connections_;
  mutable std::mutex mutex_;
  std::atomic<bool> ending_ = false;
  std::thread watcher_;
};

}  // namespace servertest
