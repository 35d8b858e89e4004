#include "server/submission.h"

#include <array>
#include <bit>

#include "platform/text/characters.h"
#include "server/digits.h"

namespace server {
namespace {

constexpr std::size_t idLength = 8;
constexpr std::string_view idAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int longestName = 8;  // in UTF-16 units, as the game's name dialog counts
constexpr std::u32string_view refusedInNames = U" \u3000\"'-&+/|:;<>=*?_,";

/// Takes the first character off a text that is not empty. Empty when that is not well-formed UTF-8.
std::optional<char32_t> takeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const auto length = static_cast<std::size_t>(std::countl_one(lead));
  if (length == 0) {
    text.remove_prefix(1);
    return lead;
  }
  if (length == 1 || length > 4 || length > text.size()) return std::nullopt;

  char32_t character = lead & (0x7FU >> length);
  for (const char byte : text.substr(1, length - 1)) {
    const auto next = static_cast<unsigned char>(byte);
    if (std::countl_one(next) != 1) return std::nullopt;
    character = character << 6U | (next & 0x3FU);
  }
  text.remove_prefix(length);

  constexpr std::array<char32_t, 5> smallestOfLength{0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < smallestOfLength[length] || character > 0x10FFFF || surrogate) return std::nullopt;
  return character;
}

/// Controls, invisible names and the characters that reorder or hide text are refused with the game's own
/// character kinds, so that a name that the game takes is never refused here.
bool isName(std::string_view text) {
  std::u32string characters;
  int units = 0;
  while (!text.empty()) {
    const auto character = takeCharacter(text);
    if (!character || refusedInNames.find(*character) != std::u32string_view::npos) return false;
    characters += *character;
    units += *character > 0xFFFF ? 2 : 1;
  }
  return units <= longestName && platform::isLegible(characters);
}

bool isId(std::string_view text) {
  return text.size() == idLength && text.find_first_not_of(idAlphabet) == std::string_view::npos;
}

/// The field's text; empty if it is missing or badly escaped. Spaces are kept, and a second "=" belongs to
/// the text, so that a bad name is never made into a good one.
std::string field(std::string_view form, std::string_view name) {
  const std::string fields = '&' + std::string(form) + '&';
  const std::string label = '&' + std::string(name) + '=';
  const std::size_t found = fields.find(label);
  if (found == std::string::npos) return "";
  const std::size_t start = found + label.size();
  return percentDecoded(fields.substr(start, fields.find('&', start) - start), true).value_or("");
}

}  // namespace

std::optional<Submission> parseSubmission(std::string_view form) {
  const std::string id = field(form, "k0");
  const std::string name = field(form, "k1");
  const auto score = parseDigits<std::int64_t>(field(form, "k2"));
  if (!isId(id) || !isName(name) || !score) return std::nullopt;
  return Submission{.id = id, .name = name, .score = *score};
}

}  // namespace server
