/*
 * Records up to 12 return addresses cheaply and looks up their names only on request.
 */
#include "platform/call_stack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <span>

namespace platform {

CallStack CallStack::here() {
  CallStack stack;
  stack.depth = backtrace(stack.calls.data(), static_cast<int>(stack.calls.size()));
  return stack;
}

std::vector<std::string> CallStack::names() const {
  // The table and its strings are one allocation, so a single free releases both.
  const std::unique_ptr<char*, void (*)(void*)> names{backtrace_symbols(calls.data(), depth), std::free};
  if (!names) return {};
  const std::span lines(names.get(), depth);
  return {lines.begin(), lines.end()};
}

}  // namespace platform
