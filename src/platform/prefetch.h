#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t cacheLine = 64;

/// A run of an object's cache lines.
struct Lines {
  std::size_t first, end;
};
/// All of a sprite and of what a class usually adds to it.
inline constexpr Lines wholeObject{0, 6};

/// Has part of an object fetched while other work goes on. Without this, a crowd of objects that has outgrown
/// the cache costs three times as much a head.
inline void prefetch(const void* object, Lines lines = wholeObject) {
  for (std::size_t line = lines.first; line < lines.end; ++line)
    __builtin_prefetch(static_cast<const char*>(object) + line * cacheLine);
}

}  // namespace platform
