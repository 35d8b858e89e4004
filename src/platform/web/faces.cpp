/*
 * Defines how `Fonts` opens its faces here, by handing the folder to `openStbFaces`.
 */
#include "platform/web/stb_faces.h"

namespace platform {

std::unique_ptr<Fonts::Faces> Fonts::Faces::open(const std::string& folder) { return openStbFaces(folder); }

}  // namespace platform
