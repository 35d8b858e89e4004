#include "platform/leak_detection.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <unordered_map>

#include "platform/log.h"

namespace platform::leak_detection {
namespace {

struct Origin {
  std::string_view kind;
  std::array<void*, 12> calls{};
  int depth = 0;
};

std::unique_ptr<std::unordered_map<const void*, Origin>> alive;

}  // namespace

void enable() {
  if (alive) return;
  alive = std::make_unique<decltype(alive)::element_type>();
  logMessage("leak detection is on");
  std::atexit(report);
}

void created(const void* thing, std::string_view kind) {
  if (!alive) return;
  Origin& origin = (*alive)[thing];
  origin.kind = kind;
  origin.depth = backtrace(origin.calls.data(), static_cast<int>(origin.calls.size()));
}

void released(const void* thing) {
  if (alive) alive->erase(thing);
}

void report() {
  if (!alive) return;
  for (const auto& [thing, origin] : *alive) {
    std::string text = fmt::format("leaked {} at {}, created by", origin.kind, thing);
    const std::unique_ptr<char*, void (*)(void*)> names{backtrace_symbols(origin.calls.data(), origin.depth),
                                                        std::free};
    for (const char* name : std::span(names.get(), names ? origin.depth : 0))
      text += fmt::format("\n  {}", name);
    logError(text);
  }
  alive.reset();
}

}  // namespace platform::leak_detection
