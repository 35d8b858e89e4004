#pragma once

#include <string_view>

/// Once enabled, remembers where each object and texture was created, and reports those still alive at exit.
namespace platform::leak_detection {

void enable();
void created(const void* thing, std::string_view kind);
void released(const void* thing);

/// Logs everything that is alive, each with the calls that made it, and switches the detection off.
void report();

}  // namespace platform::leak_detection
