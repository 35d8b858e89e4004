#pragma once

#include <filesystem>
#include <string>

namespace server {

/// Moves the database's files, unchanged, into a new folder beside it, and makes the database anew from
/// what can be read of them: the file with its log's committed frames copied in, and of that every player
/// that its table or its index still gives. Refuses, and changes nothing, while another process has the
/// database open, or if nothing can be read. Returns what it kept and where the files went; throws
/// std::runtime_error, saying why, if it fails.
std::string recoverDatabase(const std::filesystem::path& file);

/// Copies the database as it is at one moment, while other processes go on writing to it, and gives the
/// copy the name `copy` only once it is whole, on disk and checked. Returns what it copied; throws
/// std::runtime_error, saying why, if it fails, and then leaves no copy.
std::string backUpDatabase(const std::filesystem::path& file, const std::filesystem::path& copy);

}  // namespace server
