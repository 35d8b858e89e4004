#include "server/log.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace server {
namespace {

constexpr std::array<std::string_view, 5> levelNames{"debug", "info", "notice", "warning", "error"};

std::atomic<Level> least{Level::Notice};

}  // namespace

std::string_view levelName(Level level) { return levelNames.at(static_cast<std::size_t>(level)); }

std::optional<Level> levelNamed(std::string_view name) {
  for (std::size_t i = 0; i < levelNames.size(); ++i)
    if (levelNames.at(i) == name) return static_cast<Level>(i);
  return std::nullopt;
}

void setLogLevel(Level level) { least = level; }

bool logs(Level level) { return level >= least.load(std::memory_order_relaxed); }

void logLine(Level level, std::string_view text) {
  if (!logs(level)) return;
  std::string line = "pelka-ranking: ";
  line.append(levelName(level)).append(": ").append(text) += '\n';
  // A pipe takes a line this short whole; a longer one, or a signal, may leave a part for the next write.
  for (std::string_view left = line; !left.empty();) {
    const ssize_t written = ::write(STDERR_FILENO, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace server
