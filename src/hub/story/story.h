#pragma once

#include "core/tables/companions.h"

namespace pelka {

/// Room for what is said on meeting a boss, by character id; no scene reads it yet. In a text, "#0" starts a
/// segment of the first speaker and "#1" one of the second.
class story {
 public:
  /// For the first meeting. Every boss has one.
  static const companions::PerCharacter<std::string_view> first;
  /// Three for later meetings, for some bosses.
  static const companions::PerCharacter<std::array<std::string_view, 3>> second;
};

}  // namespace pelka
