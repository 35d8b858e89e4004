#pragma once

#include "battle/basis.h"

namespace pelka {

/// The tank's hit area: the red circle on its dome.
class MainTank : public Sprite {
 public:
  MainTank();

 protected:
  void setUp() override { setScale(2.1f * ps.P_hitarea); }
  void onContactStay(Sprite& other) override;

 private:
  /// `flash` is the strength of the damage flash for a tank with no hit points left.
  static void takeHit(const basis& bullet, Sfx sound, float flash);
};

/// The tank as it is seen. The battle manager moves it.
class TankFigure : public Object {
 public:
  static constexpr float standingY = -1;

  TankFigure();

 protected:
  void setUp() override { step(); }
  void step() override;

 private:
  Object& dome_;  // At the tank's point, which everything aims at.
  Sprite& barrel_;
  Sprite& hull_;
};

}  // namespace pelka
