/*
 * Hands out a view of the boss templates, without ownership.
 */
#pragma once

#include "battle/boss_template.h"

namespace pelka {

std::span<const BossTemplate> bossList();

}  // namespace pelka
