#pragma once

#include "battle/basis.h"

namespace pelka {

/// Lies where it was laid, then creeps off along its heading and gathers speed.
class kesumi2 : public basis {
  void fly() override;
};

}  // namespace pelka
