/*
 * Writes the fields in the order given, duplicates included, as name=value pairs joined by
 * ampersands.
 */
#include "platform/http.h"

#include <fmt/core.h>

#include <cctype>

namespace platform {

std::string encodeForm(const Form& form) {
  std::string body;
  const auto escape = [&body](const std::string& text) {
    for (const char c : text) {
      // `std::isalnum` is undefined for a negative char, and the byte 0xC3 has to come out as %C3.
      const auto byte = static_cast<unsigned char>(c);
      if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
        body += c;
      else
        body += fmt::format("%{:02X}", byte);
    }
  };
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    escape(name);
    body += '=';
    escape(value);
  }
  return body;
}

}  // namespace platform
