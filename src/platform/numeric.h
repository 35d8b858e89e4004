#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

namespace platform {

/// Truncates toward zero. Values beyond the range of `Int` stop at its ends; NaN gives 0.
template <std::integral Int = int, std::floating_point Float>
constexpr Int toInt(Float value) {
  using Limits = std::numeric_limits<Int>;
  if (value >= static_cast<Float>(Limits::max())) return Limits::max();
  if (value > static_cast<Float>(Limits::min())) return static_cast<Int>(value);
  return value <= static_cast<Float>(Limits::min()) ? Limits::min() : 0;
}

/// Narrows a sum or product that was formed in 64 bits.
constexpr int saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Adds without wrapping: the sum stops at the ends of the type's range.
template <std::signed_integral Int>
constexpr Int saturatingAdd(Int a, std::type_identity_t<Int> b) {
  Int sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

constexpr float clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

inline constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180;
inline constexpr float degreesPerRadian = 57.29578f;

inline float sinDeg(float degrees) { return std::sin(degrees * radiansPerDegree); }
inline float cosDeg(float degrees) { return std::cos(degrees * radiansPerDegree); }

}  // namespace platform
