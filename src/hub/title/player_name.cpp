#include "hub/title/player_name.h"

#include "core/prelude.h"
#include "platform/text/characters.h"
#include "platform/text/utf8.h"

namespace pelka {
namespace {

constexpr std::size_t mostUtf16Units = 8;
// "_" and "," separate the entries of the ranking; most of the others mean something in a form or in markup.
constexpr std::u32string_view rejectedCharacters = U" \u3000\"'-&+/|:;<>=*?_,";

}  // namespace

NameVerdict judgeName(std::string_view name) {
  if (name.empty()) return NameVerdict::Empty;
  const std::u32string characters = decodeUtf8(name);
  // Bytes that are not UTF-8 come back as U+FFFD, which would pass for a visible character.
  const bool wellFormed = encodeUtf8(characters) == name;
  if (!wellFormed || !isLegible(characters) ||
      characters.find_first_of(rejectedCharacters) != std::u32string::npos)
    return NameVerdict::RejectedCharacter;
  return utf16Length(name) > mostUtf16Units ? NameVerdict::TooLong : NameVerdict::Accepted;
}

std::string_view complaintAbout(NameVerdict verdict) {
  if (verdict == NameVerdict::RejectedCharacter) return "使用できない文字があります";
  if (verdict == NameVerdict::TooLong) return "文字数オーバーです";
  return "";
}

}  // namespace pelka
