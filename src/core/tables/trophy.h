#pragma once

#include <array>

#include "core/status.h"

namespace pelka::trophy {

/// The bonus trophies are the last rows of `param`, and the only ones that give anything.
inline constexpr int firstBonus = 2016;
inline constexpr int bonusCount = 32;

extern const std::array<StatusBonus, firstBonus + bonusCount> param;

}  // namespace pelka::trophy
