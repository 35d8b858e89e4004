#pragma once

#include <string_view>

namespace pelka {

enum class NameVerdict { Accepted, Empty, RejectedCharacter, TooLong };

/// A rejected character counts before the length. Whatever else the ranking server would refuse counts as a
/// rejected character too: bytes that are not UTF-8, and a name that is not legible (`isLegible`).
NameVerdict judgeName(std::string_view name);
/// What the name dialog says about it; empty when there is nothing to correct.
std::string_view complaintAbout(NameVerdict verdict);

}  // namespace pelka
