#include "app/boss_list.h"

#include "bosses/bosses.h"

namespace pelka {

std::span<const BossTemplate> bossList() {
  static const std::vector list{
      bosses::gusaraTemplate(),
      bosses::zarumoTemplate(),
      bosses::yaboneTemplate(),
      bosses::tesabuTemplate(),
      bosses::kesumiTemplate(),
      bosses::hebezaTemplate(),
      bosses::henohaTemplate(),
      bosses::sabuneTemplate(),
      bosses::obakuTemplate(),
      bosses::dorukiTemplate(),
      bosses::nobireTemplate(),
      bosses::rudahoTemplate(),
      bosses::tobeniTemplate(),
      bosses::betoraTemplate(),
      bosses::mudekiTemplate(),
  };
  return list;
}

}  // namespace pelka
