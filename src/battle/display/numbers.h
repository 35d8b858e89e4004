#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"
#include "platform/sprite.h"

namespace pelka {

/// A row of digit pictures, centred on its position.
class DigitStrip : public Object {
 public:
  struct Style {
    int slots = 5;
    float pitch = 0.18f;  ///< From one slot to the next; the digits' size follows from it.
    int order = 0;
    Color color;
    bool tenths = false;  ///< A decimal point stands before the last slot.
  };

  explicit DigitStrip(const Style& style);

  /// One digit, or `blankDigit`, for each slot.
  void show(std::span<const int> digits);
  [[nodiscard]] const std::vector<int>& digits() const { return digits_; }

 private:
  std::vector<Sprite*> slots_;
  std::vector<int> digits_;
};

/// The number that jumps off the tank when it is hit.
class Damage : public DigitStrip {
 public:
  Damage();

  void setValue(float dmg);

 protected:
  void step() override;

 private:
  Vec2 moveValue;  // Units a frame.
};

/// The number that rises from the tank when it mends.
class Recovery : public DigitStrip {
 public:
  /// It shows what one regeneration gives, unless `setValue` says otherwise.
  Recovery();

  void setValue(float amount);

 protected:
  void setUp() override;
  void step() override;

 private:
  float moveValue = 0.01f;  // Units a frame.
  int shiftcount = 0;       // Blank slots.
};

/// The hit points that one regeneration gives.
float recoveryAmount();

}  // namespace pelka
