#pragma once

#include <filesystem>
#include <memory>

#include "platform/settings_store.h"

namespace platform {

/// Opens the SQLite store in `file`, making it and its folder if need be. Never null; every trouble is logged
/// as an error.
///
/// - A write that returns true is in the file itself and on the disk.
/// - An unreadable or empty file is renamed to "<file>.damaged-N", and a new store begins.
/// - Where the file or its folder is read-only, or the disk is full, reads go on and writes fail.
/// - If no store can be opened (say, the file is locked), the result reads nothing and fails every write.
/// - A failed read looks like a missing key, so from then on every write fails too: what could not be read
///   is still there at the next start.
std::shared_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& file);

}  // namespace platform
