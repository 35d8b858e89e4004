#pragma once

#include "platform/numeric.h"

/// The game's code uses the platform's names without their prefix.
namespace pelka {
using namespace platform;
}  // namespace pelka
