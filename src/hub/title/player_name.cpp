/*
 * Judges a typed name and turns the verdict into the dialog's message.
 */
#include "hub/title/player_name.h"

#include "core/prelude.h"
#include "platform/text/characters.h"
#include "platform/text/utf8.h"

namespace pelka {
namespace {

// Counted in UTF-16 units, so a character beyond the basic plane, such as most emoji, takes two of
// the eight.
constexpr std::size_t mostUtf16Units = 8;

}  // namespace

NameVerdict judgeName(std::string_view name) {
  if (name.empty()) return NameVerdict::Empty;
  if (!isFitForName(name)) return NameVerdict::RejectedCharacter;
  return utf16Length(name) > mostUtf16Units ? NameVerdict::TooLong : NameVerdict::Accepted;
}

std::string_view complaintAbout(NameVerdict verdict) {
  if (verdict == NameVerdict::RejectedCharacter) return "使用できない文字があります";
  if (verdict == NameVerdict::TooLong) return "文字数オーバーです";
  // An empty name is refused without a message.
  return "";
}

}  // namespace pelka
