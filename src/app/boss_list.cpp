/*
 * The static vector, built on the first call, outlives the returned span.
 */
#include "app/boss_list.h"

#include "bosses/bosses.h"

namespace pelka {

std::span<const BossTemplate> bossList() {
  static const std::vector list{
      bosses::gusaraTemplate(),
  };
  return list;
}

}  // namespace pelka
