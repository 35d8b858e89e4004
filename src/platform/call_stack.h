#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {

/// The calls that led to a point of the program, as far as the system can tell.
struct CallStack {
  std::array<void*, 12> calls{};
  int depth = 0;

  static CallStack here();
  /// One line for each call, or none where the system keeps no names.
  [[nodiscard]] std::vector<std::string> names() const;
};

}  // namespace platform
