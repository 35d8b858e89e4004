#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// Gives the same numbers for the same seed with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  /// Uniform between `from` and `to`, both included.
  float range(float from, float to) {
    constexpr std::uint64_t steps = 1 << 24;
    return from + (to - from) * (static_cast<float>(engine_() % (steps + 1)) / steps);
  }

  /// Uniform from `from` up to but not including `below`; `from` when there is no such number.
  int integer(int from, int below) {
    if (below <= from) return from;
    const auto span = static_cast<std::uint64_t>(std::int64_t{below} - from);
    return static_cast<int>(from + static_cast<std::int64_t>(engine_() % span));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
