#pragma once

#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace server {

/// What the server turns away or cuts off. A flood brings thousands a second, so each is written only at
/// Debug, and their counts at most once a second.
class Refusals {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Reason {
    TooManyFromAddress,  ///< A connection, with every place of its address taken.
    TooManyAtOnce,       ///< A connection, with every place taken and none to be freed.
    MadeRoom,            ///< A connection closed for a newer one.
    SlowRequest,         ///< A connection whose request was not whole in time.
    SlowReader,          ///< A connection whose reply was not taken in time.
    BadRequest,          ///< A request refused with a status.
    Unwatched,           ///< A connection that epoll would not watch.
  };

  /// `detail` ends the line written at Debug; `status` is that of a refused request.
  void note(Reason reason, const sockaddr_storage& address, std::string_view detail = {}, int status = 0);
  /// Writes the counts, once a second has passed since the first of them.
  void report(Clock::time_point now);
  /// When report() has counts to write, if any.
  [[nodiscard]] std::optional<Clock::time_point> due() const;

 private:
  struct Tally {
    std::size_t count = 0;
    std::unordered_set<std::string> addresses;  ///< Keys, as the limit per address counts them.
    std::map<int, std::size_t> statuses;
  };
  static constexpr std::size_t reasons = 7;

  std::array<Tally, reasons> tallies_{};
  std::optional<Clock::time_point> since_;  ///< Of the first count not yet written.
};

}  // namespace server
