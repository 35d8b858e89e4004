#include "server/lock_wait.h"

#include <thread>

namespace server {
namespace {

/// Between two tries. SQLite's own wait sleeps up to 100 ms between tries, far longer than a commit holds
/// the lock, so that processes that share the file would take turns slowly.
constexpr auto lockRetry = std::chrono::microseconds{50};

/// When the present wait began. A connection waits on the thread that runs its statement, one wait at a time.
thread_local std::chrono::steady_clock::time_point waitBegan;

int waitOnce(void* /*unused*/, int tries) {
  const auto now = std::chrono::steady_clock::now();
  if (tries <= 0) waitBegan = now;
  if (now - waitBegan >= lockWait) return 0;
  std::this_thread::sleep_for(lockRetry);
  return 1;
}

}  // namespace

void waitForLocks(sqlite3* database) { sqlite3_busy_handler(database, waitOnce, nullptr); }

}  // namespace server
