/*
 * Sends both kinds of message through one replaceable sink.
 */
#include "platform/log.h"

#include <iostream>
#include <utility>

namespace platform {
namespace {

LogSink& currentSink() {
  // Built on first use, so logging also works while other statics are being initialised.
  static LogSink sink = [](Severity severity, std::string_view text) {
    std::cerr << (severity == Severity::Error ? "error: " : "") << text << '\n';
  };
  return sink;
}

}  // namespace

void logMessage(std::string_view text) { currentSink()(Severity::Message, text); }
void logError(std::string_view text) { currentSink()(Severity::Error, text); }

// Keeps the displaced sink for the destructor to put back, so nested redirects must end in reverse
// order.
LogRedirect::LogRedirect(LogSink sink) : previous_(std::exchange(currentSink(), std::move(sink))) {}
LogRedirect::~LogRedirect() { currentSink() = std::move(previous_); }

}  // namespace platform
