#include "app/boss_list.h"

#include "bosses/bosses.h"

namespace pelka {

std::span<const BossTemplate> bossList() {
  static const std::vector list{
      bosses::gusaraTemplate(), bosses::zarumoTemplate(), bosses::yaboneTemplate(), bosses::kesumiTemplate(),
      bosses::hebezaTemplate(), bosses::sabuneTemplate(), bosses::betoraTemplate(), bosses::henohaTemplate(),
      bosses::nobireTemplate(), bosses::rudahoTemplate(), bosses::obakuTemplate(),  bosses::dorukiTemplate(),
      bosses::tobeniTemplate(), bosses::tesabuTemplate(), bosses::mudekiTemplate(),
  };
  return list;
}

}  // namespace pelka
