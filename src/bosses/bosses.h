#pragma once

#include "battle/boss_template.h"

/// Each is defined in the file of its name, with the boss's tables, attacks and bullets.
namespace pelka::bosses {

BossTemplate gusaraTemplate();

}  // namespace pelka::bosses
