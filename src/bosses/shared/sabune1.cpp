#include "bosses/shared/sabune1.h"

namespace pelka {

void sabune1::fly() {
  count += frameStep();
  if (count > 60 && stepflg1 && stepflg2)
    SetVelocity(static_cast<float>(blank), (count - 60) * 0.01f + 0.15f);
  // The two flags count round, and are both set in every fourth frame.
  stepflg2 = stepflg1 == stepflg2;
  stepflg1 = !stepflg1;
  outofrange(2);
}

}  // namespace pelka
