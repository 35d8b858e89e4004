#pragma once

#include <chrono>

namespace platform {

/// A date and time as the device's own clock shows it.
using LocalTime = std::chrono::time_point<std::chrono::local_t, std::chrono::microseconds>;

LocalTime systemLocalTime();

}  // namespace platform
