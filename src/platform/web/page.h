#pragma once

#include <functional>
#include <memory>

#include "platform/runtime.h"

namespace platform {

/// Where the browser build keeps its files: the page serves them from what it fetched before the start.
inline constexpr const char* webAssetFolder = "/assets";

/// The first `length` bytes that the page has put into the inbox.
std::string fromInbox(std::size_t length);

/// The page's own origin, where the site and the ranking are both served.
std::string pageOrigin();

/// Hands the game to the page, which from then on drives it frame by frame through the exports of host.h.
/// `beforeStep`, where given, runs before each of the steps that the page takes.
void showOnPage(std::unique_ptr<Runtime> game, std::function<void()> beforeStep = {});

}  // namespace platform
