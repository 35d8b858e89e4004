/*
 * Shifts the system clock by the zone's current offset from UTC, so that the result counts local
 * time.
 */
#include "platform/device_clock.h"

#include <ctime>

namespace platform {

LocalTime systemLocalTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t utc = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&utc, &local);
  // The offset is in seconds east of UTC and includes daylight saving: 7200 for UTC+2.
  return LocalTime{duration_cast<microseconds>(now.time_since_epoch()) + seconds{local.tm_gmtoff}};
}

}  // namespace platform
