#pragma once

#include <memory>
#include <string>

#include "platform/text/faces.h"

namespace platform {

/// The faces as stb_truetype draws them. Plain C++, so that a native test can hold it beside the desktop's.
std::unique_ptr<Fonts::Faces> openStbFaces(const std::string& folder);

}  // namespace platform
