#include "server/submission.h"

#include "platform/text/characters.h"
#include "platform/text/utf8.h"
#include "server/digits.h"

namespace server {
namespace {

constexpr std::size_t idLength = 8;
constexpr std::string_view idAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t longestName = 8;  // in UTF-16 units, as the game's name dialog counts

/// Judged as the game's name dialog judges it, so that a name that the game takes is never refused here.
bool isName(std::string_view text) {
  return platform::isFitForName(text) && platform::utf16Length(text) <= longestName;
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
