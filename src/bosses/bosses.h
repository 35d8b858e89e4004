#pragma once

#include "battle/boss_template.h"

/// Each is defined in the file of its name, with the boss's tables, attacks and bullets.
namespace pelka::bosses {

BossTemplate gusaraTemplate();
BossTemplate zarumoTemplate();
BossTemplate yaboneTemplate();
BossTemplate tesabuTemplate();
BossTemplate kesumiTemplate();
BossTemplate hebezaTemplate();
BossTemplate henohaTemplate();
BossTemplate sabuneTemplate();
BossTemplate obakuTemplate();
BossTemplate dorukiTemplate();
BossTemplate nobireTemplate();
BossTemplate rudahoTemplate();
BossTemplate tobeniTemplate();
BossTemplate betoraTemplate();
BossTemplate mudekiTemplate();

}  // namespace pelka::bosses
