#pragma once

#include "battle/boss_template.h"

/// Each is defined in the file of its name, with the boss's tables, attacks and bullets.
namespace pelka::bosses {

BossTemplate gusaraTemplate();
BossTemplate zarumoTemplate();
BossTemplate yaboneTemplate();
BossTemplate kesumiTemplate();
BossTemplate hebezaTemplate();
BossTemplate sabuneTemplate();
BossTemplate betoraTemplate();
BossTemplate henohaTemplate();
BossTemplate nobireTemplate();
BossTemplate rudahoTemplate();
BossTemplate obakuTemplate();
BossTemplate dorukiTemplate();
BossTemplate tobeniTemplate();
BossTemplate tesabuTemplate();
BossTemplate mudekiTemplate();

}  // namespace pelka::bosses
