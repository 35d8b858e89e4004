#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// How much a line matters; lines below the level set are not written.
enum class Level { Debug, Info, Notice, Warning, Error };

/// The level's name as a line and --log-level write it, "warning".
std::string_view levelName(Level level);
/// The level of a name that levelName() gives, or none.
std::optional<Level> levelNamed(std::string_view name);

/// Notice until set: warnings and errors are written, and what is only of interest is not.
void setLogLevel(Level level);
[[nodiscard]] bool logs(Level level);

/// Writes "pelka-ranking: LEVEL: TEXT" and a line break to standard error in one write, so that the lines
/// of several threads never mix.
void logLine(Level level, std::string_view text);

/// The same of the parts side by side.
template <typename... Parts>
void log(Level level, const Parts&... parts) {
  if (!logs(level)) return;
  std::string text;
  (text.append(parts), ...);
  logLine(level, text);
}

}  // namespace server
