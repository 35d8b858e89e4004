#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace pelka {

/// A slot of a number that shows nothing.
inline constexpr int blankDigit = 10;

/// The picture of a digit 0..9; for `blankDigit`, the empty name, which shows nothing.
constexpr std::string_view digitPicture(int digit) {
  constexpr std::array<std::string_view, 11> names{"ui/digit0", "ui/digit1", "ui/digit2", "ui/digit3",
                                                   "ui/digit4", "ui/digit5", "ui/digit6", "ui/digit7",
                                                   "ui/digit8", "ui/digit9", ""};
  return names[digit];
}

/// Hit points in five slots, centred, and rather to the right; from 99999 up they show 99999.
constexpr std::array<int, 5> centredDigits(int value) {
  std::array<int, 5> slots{blankDigit, blankDigit, blankDigit, blankDigit, blankDigit};
  value = std::clamp(value, 0, 99999);
  int count = 1;
  for (int rest = value; rest >= 10; rest /= 10) ++count;
  const int first = (6 - count) / 2;
  for (int slot = first + count - 1; slot >= first; --slot, value /= 10) slots[slot] = value % 10;
  return slots;
}

}  // namespace pelka
