#pragma once

#include "battle/basis.h"

namespace pelka {

/// A blast: it stands for half a second, and fades.
class doruki1 : public basis {
  void setUp() override;
  void fly() override;
};

inline constexpr BulletTemplate bombBlast{.make = make<doruki1>,
                                          .sprite = "bullets/bomb_blast",
                                          .size = {0.75f, 0.75f},
                                          .contact = Circle{0.29f},
                                          .tag = Tag::Heavy,
                                          .order = Layer::Objects,
                                          .flashes = false};

}  // namespace pelka
