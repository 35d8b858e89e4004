#pragma once

#include <sqlite3.h>

#include <chrono>

namespace server {

/// How long a connection waits for another's lock, which takes a sync of the disk.
inline constexpr auto lockWait = std::chrono::milliseconds{2000};

/// Makes the connection wait for other connections' locks, up to lockWait by the clock, trying again every
/// 50 µs, and then fail with SQLITE_BUSY.
void waitForLocks(sqlite3* database);

}  // namespace server
