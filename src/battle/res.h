#pragma once

#include <array>

#include "core/prelude.h"
#include "platform/object.h"
#include "platform/pictures.h"

namespace pelka {

/// The pictures that the battle picks by number. Creating it looks them up for a boss's place and the party.
class Res : public Object {
 public:
  explicit Res(int bossId);

  /// By seat; the first is the face.
  static inline std::array<std::array<const Picture*, 3>, 4> partyImage{};
  static inline std::array<const Picture*, 50> dropImage{}, weaponImage{};
  static inline std::array<const Picture*, 101> dollImage{}, dollFaceImage{};
  static inline std::array<const Picture*, 2> backgroundImage{};  ///< Back layer and front layer.

  /// Drops from 0, equipment from 500, dolls from 800; null where there is no picture.
  static const Picture* getSpriteFromId(int id);
};

}  // namespace pelka
