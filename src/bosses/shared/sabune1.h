#pragma once

#include "battle/basis.h"

namespace pelka {

/// Waits for a second, then gathers speed in the direction that its blank holds.
class sabune1 : public basis {
  void fly() override;
};

}  // namespace pelka
