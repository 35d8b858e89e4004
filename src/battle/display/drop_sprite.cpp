#include "battle/display/drop_sprite.h"

#include "battle/layers.h"
#include "battle/res.h"
#include "core/util.h"
#include "platform/services.h"

namespace pelka {
namespace {

constexpr Vec2 itemSize{1.4f, 1.4f};

}  // namespace

ItemDropPrefab::ItemDropPrefab()
    : SEb(add<Sprite>("effects/drop_glow_back", Layer::Drops, itemSize)),
      SE(add<Sprite>("effects/drop_glow", Layer::Drops + 1, itemSize)),
      SR(add<Sprite>("", Layer::Drops + 2, itemSize)) {
  // The back glow as the commonest drop shows it, wider than the item so that it is seen.
  SEb.color = Util::getRareColor(1);
  SEb.setScale(1.5f);
}

void ItemDropPrefab::setParam(int id, int rare, float direction, float seconds) {
  SR.SetSprite(Res::getSpriteFromId(id));
  setScale(0.28f);
  SetVelocity(direction, randomFloat(3.5f, 9));
  destroyAfter(seconds);
  SE.active = rare != 0;
  if (rare == 0) return;
  SE.color = Util::getRareColor(rare);
  SE.setScale(1.3f + 0.1f * static_cast<float>(rare));
  SEb.color = Util::getRareColor(1);
  SEb.setScale(1.5f + 0.1f * static_cast<float>(rare));
}

}  // namespace pelka
