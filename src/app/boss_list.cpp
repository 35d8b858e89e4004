#include "app/boss_list.h"

#include "bosses/bosses.h"

namespace pelka {

std::span<const BossTemplate> bossList() {
  static const std::vector list{
      bosses::gusaraTemplate(),
      bosses::betoraTemplate(),
      bosses::mudekiTemplate(),
  };
  return list;
}

}  // namespace pelka
