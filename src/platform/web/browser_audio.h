#pragma once

#include <memory>

#include "platform/audio.h"

namespace platform {

/// Sound through the page, which fetches each clip the first time that it is asked for.
std::shared_ptr<Audio> openBrowserAudio();

}  // namespace platform
