#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class Severity { Message, Error };
using LogSink = std::function<void(Severity, std::string_view)>;

void logMessage(std::string_view text);
void logError(std::string_view text);

/// The developer's log goes to standard error; while one of these lives, it goes to `sink` instead.
class LogRedirect {
 public:
  explicit LogRedirect(LogSink sink);
  ~LogRedirect();
  LogRedirect(const LogRedirect&) = delete;
  LogRedirect& operator=(const LogRedirect&) = delete;

 private:
  LogSink previous_;
};

}  // namespace platform
