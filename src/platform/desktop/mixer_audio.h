#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio.h"

namespace platform {

/// Opens the sound device; only one may be open at a time. Music is streamed from `CLIP.ogg` below
/// `assetFolder`, and the effects, `sounds/*.wav`, are all loaded here. Without a device this logs why and
/// returns an `Audio` that plays nothing.
std::shared_ptr<Audio> openAudio(const std::filesystem::path& assetFolder);

}  // namespace platform
