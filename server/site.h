#pragma once

#include <filesystem>

#include "server/http_reply.h"
#include "server/http_request.h"

namespace server {

/// The files of a folder, for GET and HEAD. A browser may keep them, but asks each time whether they
/// changed. Where FILE.br or FILE.gz lies beside FILE, a client that takes that encoding is sent it instead.
class Site {
 public:
  /// Throws std::runtime_error unless `folder` is one.
  explicit Site(const std::filesystem::path& folder);

  /// The file at the request's path, or 404 if there is none that may be shown: a file outside the folder,
  /// even by a link, or one whose name or folder's name begins with a dot.
  [[nodiscard]] Reply serve(const Request& request) const;

 private:
  std::filesystem::path root_;  ///< Without links.
};

/// The type of a file, by its name.
std::string_view contentType(const std::filesystem::path& file);

}  // namespace server
