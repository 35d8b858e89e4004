/*
 * Maps the address of each living thing to its kind and creating calls. A null `alive` means that
 * detection is off, and every function then does nothing more than test it, except `enable`, which
 * makes the table.
 */
#include "platform/leak_detection.h"

#include <fmt/core.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/call_stack.h"
#include "platform/log.h"

namespace platform::leak_detection {
namespace {

struct Origin {
  std::string_view kind;
  CallStack calls;
};

std::unique_ptr<std::unordered_map<const void*, Origin>> alive;

}  // namespace

void enable() {
  // A second call while on keeps the table and does not register `report` twice.
  if (alive) return;
  alive = std::make_unique<decltype(alive)::element_type>();
  logMessage("leak detection is on");
  std::atexit(report);
}

void created(const void* thing, std::string_view kind) {
  if (!alive) return;
  Origin& origin = (*alive)[thing];
  origin.kind = kind;
  origin.calls = CallStack::here();
}

void released(const void* thing) {
  // Erasing an address that was never recorded, such as one created before `enable`, does nothing.
  if (alive) alive->erase(thing);
}

void report() {
  if (!alive) return;
  for (const auto& [thing, origin] : *alive) {
    std::string text = fmt::format("leaked {} at {}, created by", origin.kind, thing);
    for (const std::string& name : origin.calls.names()) text += fmt::format("\n  {}", name);
    logError(text);
  }
  // After a report by hand, the one at exit finds null and returns.
  alive.reset();
}

}  // namespace platform::leak_detection
