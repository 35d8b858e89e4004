#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace server {

/// A deadline for each of a number of ids, the soonest first.
class Deadlines {
 public:
  using Clock = std::chrono::steady_clock;

  /// Replaces the id's deadline, if it had one.
  void set(int id, Clock::time_point when) {
    cancel(id);
    order_.emplace(when, id);
    byId_.emplace(id, when);
  }
  void cancel(int id) {
    const auto found = byId_.find(id);
    if (found == byId_.end()) return;
    order_.erase({found->second, id});
    byId_.erase(found);
  }

  [[nodiscard]] bool empty() const { return order_.empty(); }
  /// The id of the soonest deadline, and when it is. The set must not be empty.
  [[nodiscard]] std::pair<Clock::time_point, int> soonest() const { return *order_.begin(); }
  [[nodiscard]] std::optional<Clock::time_point> when(int id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  std::set<std::pair<Clock::time_point, int>> order_;
  std::unordered_map<int, Clock::time_point> byId_;
};

}  // namespace server
