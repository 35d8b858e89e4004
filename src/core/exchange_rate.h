#pragma once

#include <algorithm>

#include "core/ps.h"

/// What materials are worth in one another.
namespace pelka::ExchangeRate {

/// The dust that stands in for one piece of a recipe, at the same quality.
inline constexpr int dustAsSubstitute = 100;

/// Kept where every rate stays positive.
inline int bonus() { return std::clamp(ps.P_exchange, 0, 19); }
/// The pieces that buy one of the next quality.
inline int up() { return 20 - bonus(); }
/// The pieces of the quality below that one piece buys.
inline int down() { return 10 + bonus(); }
/// The dust that one piece buys.
inline int toDust() { return 20 + 5 * bonus(); }

}  // namespace pelka::ExchangeRate
