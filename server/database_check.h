#pragma once

#include <filesystem>

namespace server {

/// Throws std::runtime_error, saying what is wrong, if the database is damaged or cannot be written. A
/// file that is not there passes. The check writes nothing to the file.
void checkDatabase(const std::filesystem::path& file);

}  // namespace server
