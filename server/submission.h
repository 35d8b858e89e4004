#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct Submission {
  std::string id;
  std::string name;
  std::int64_t score = 0;
};

/// Reads a URL-encoded form: k0 is the id, k1 the name, k2 the score. Empty unless all three keep the rules,
/// which also keep the replies' separators out of them.
std::optional<Submission> parseSubmission(std::string_view form);

}  // namespace server
