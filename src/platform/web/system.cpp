// What the browser's system gives for the seams of the common code: memory, the clock and call stacks.

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/call_stack.h"
#include "platform/device_clock.h"
#include "platform/object_pages.h"
#include "platform/web/host.h"

namespace platform {

/// WebAssembly has one flat memory with no pages to choose, so an aligned block serves.
char* newObjectPage() {
  void* page = std::aligned_alloc(objectPageSize, objectPageSize);
  if (!page) std::abort();  // as `new` does, when there are no exceptions
  return static_cast<char*>(page);
}

/// The engine keeps the stack to itself.
CallStack CallStack::here() { return {}; }

std::vector<std::string> CallStack::names() const { return {}; }

LocalTime systemLocalTime() {
  const auto milliseconds = std::chrono::duration<double, std::milli>{host::localTime()};
  return LocalTime{std::chrono::round<std::chrono::microseconds>(milliseconds)};
}

}  // namespace platform
