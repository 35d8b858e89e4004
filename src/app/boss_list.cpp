#include "app/boss_list.h"

#include "bosses/bosses.h"

namespace pelka {

std::span<const BossTemplate> bossList() {
  static const std::vector list{
      bosses::gusaraTemplate(),
      bosses::sabuneTemplate(),
      bosses::obakuTemplate(),
      bosses::dorukiTemplate(),
  };
  return list;
}

}  // namespace pelka
