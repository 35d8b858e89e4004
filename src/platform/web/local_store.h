#pragma once

#include <memory>

#include "platform/settings_store.h"

namespace platform {

/// The browser's local storage of the page's origin, one item to a key. A write that the browser refuses,
/// when storage is blocked or full, fails and leaves the item as it was. Its keeping is what the page has
/// learnt from the browser (`pelka_store_keeping`).
std::shared_ptr<SettingsStore> openLocalStore();

}  // namespace platform
