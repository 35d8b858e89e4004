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
      SR(add<Sprite>("", Layer::Drops + 2, itemSize)) {}

void ItemDropPrefab::setParam(int id, int rare, float direction, float seconds) {
  SR.SetSprite(Res::getSpriteFromId(id));
  setScale(0.28f);
  // The commonest drop shows only its back glow, which the formula makes wider than the item.
  SE.active = rare != 0;
  SE.color = Util::getRareColor(rare);
  SE.setScale(1.3f + 0.1f * static_cast<float>(rare));
  SEb.color = Util::getRareColor(1);
  SEb.setScale(1.5f + 0.1f * static_cast<float>(rare));
  SetVelocity(direction, randomFloat(3.5f, 9));
  destroyAfter(seconds);
}

}  // namespace pelka
