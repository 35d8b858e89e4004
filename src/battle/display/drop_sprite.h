#pragma once

#include "core/prelude.h"
#include "platform/sprite.h"

namespace pelka {

/// A dropped item flying off. It is only for show: the item was credited at the kill.
class ItemDropPrefab : public Sprite {
 public:
  static constexpr std::string_view path = "Prefabs/mainUI/dropItemPrefab";

  ItemDropPrefab();

  void setParam(int id, int rare, float direction, float seconds);

 protected:
  void step() override { MulVelocity(0.85f); }

 private:
  Sprite& SEb;  // The back of the glow.
  Sprite& SE;   // The glow in the colour of the quality.
  Sprite& SR;   // The item.
};

}  // namespace pelka
