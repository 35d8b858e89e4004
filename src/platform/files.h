#pragma once

#include <optional>
#include <string>

namespace platform {

/// The whole of a file's bytes; empty when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

}  // namespace platform
