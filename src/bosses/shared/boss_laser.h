#pragma once

#include "battle/basis.h"

namespace pelka {

/// A beam anchored to the boss. It grows out as a thin line, widens, fires until `timecount`, and thins out.
/// It points along `angle`, and its template is `beamLength` long along x.
class BossLaser : public basis {
 public:
  static constexpr float beamLength = 6.5f;

 protected:
  /// Sets `timecount`, `maxwidth` and whatever else the blank holds.
  virtual void unpackBlank() = 0;
  /// Once, as it starts to fire.
  virtual void ignite() = 0;
  /// One frame of its firing: changes `angle`.
  virtual void turn() = 0;
  /// In every frame, and at its set-up.
  virtual void setHarmful(bool harmful) = 0;

  int timecount = 0;   ///< The age at which it stops firing.
  float maxwidth = 0;  ///< The y scale that it widens towards.

 private:
  void setUp() final;
  void fly() final;
  void reachOutFromBoss();
};

}  // namespace pelka
