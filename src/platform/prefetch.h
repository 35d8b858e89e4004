#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t cacheLine = 64;
/// Enough cache lines for all of a sprite and of what a class usually adds to it.
inline constexpr std::size_t wholeObject = 6;

/// Has the beginning of an object fetched while other work goes on. Without this, a crowd of objects that has
/// outgrown the cache costs three times as much a head.
inline void prefetch(const void* object, std::size_t lines = wholeObject) {
  for (std::size_t line = 0; line < lines; ++line)
    __builtin_prefetch(static_cast<const char*>(object) + line * cacheLine);
}

}  // namespace platform
