#include "server/site.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace server {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 18> typesByExtension{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".webp", "image/webp"},
    {".avif", "image/avif"},
    {".svg", "image/svg+xml"},
    {".ogg", "audio/ogg"},
    {".opus", "audio/ogg"},
    {".wav", "audio/wav"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain; charset=utf-8"},
}};

struct Encoding {
  std::string_view name;
  std::string_view suffix;  ///< Of the file that holds the encoded copy.
};
constexpr std::array<Encoding, 2> encodings{{{"br", ".br"}, {"gzip", ".gz"}}};  // the smaller first

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

/// Calls `each` with the trimmed items of a list separated by commas, until it returns true.
template <typename Each>
bool anyItem(std::string_view list, Each each) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (each(trimmed(list.substr(0, comma)))) return true;
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  return false;
}

/// Whether an Accept-Encoding header takes the coding: named, or by "*", with a weight above zero.
bool accepts(std::string_view acceptEncoding, std::string_view coding) {
  std::optional<bool> named;
  std::optional<bool> any;
  anyItem(acceptEncoding, [&](std::string_view item) {
    const std::size_t semicolon = item.find(';');
    const std::string name = lowered(trimmed(item.substr(0, semicolon)));
    bool wanted = true;
    if (semicolon != std::string_view::npos) {
      const std::string parameter = lowered(trimmed(item.substr(semicolon + 1)));
      // "q=0", "q=0.", "q=0.000": weights have three decimals at most, so only zeros mean "never".
      wanted = !(parameter.starts_with("q=0") && parameter.find_first_not_of("0.", 2) == std::string::npos);
    }
    if (name == coding || (coding == "gzip" && name == "x-gzip")) named = wanted;
    if (name == "*") any = wanted;
    return false;
  });
  return named.value_or(any.value_or(false));
}

/// The path below the site's folder, or none if the request may not have it.
std::optional<fs::path> relativePath(std::string_view path) {
  if (!path.starts_with('/')) return std::nullopt;
  std::string relative(path.substr(1));
  if (relative.empty() || relative.ends_with('/')) relative += "index.html";
  if (relative.find('\0') != std::string::npos) return std::nullopt;
  // No empty part, and none that begins with a dot: that refuses "..", "." and hidden files alike.
  for (std::string_view rest = relative;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part.starts_with('.')) return std::nullopt;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return fs::path(relative);
}

struct OpenFile {
  FileDescriptor fd;
  std::uint64_t size = 0;
  std::uint64_t changed = 0;  ///< Nanoseconds since 1970.
};

/// Opens a regular file that is inside `root` once every link is followed.
std::optional<OpenFile> openInside(const fs::path& root, const fs::path& relative) {
  std::error_code error;
  const fs::path real = fs::canonical(root / relative, error);
  if (error || std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end())
    return std::nullopt;
  // Not blocking, so that a named pipe cannot hold the server.
  FileDescriptor fd(::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat status {};
  if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  constexpr std::uint64_t billion = 1'000'000'000;
  return OpenFile{.fd = std::move(fd),
                  .size = static_cast<std::uint64_t>(status.st_size),
                  .changed = static_cast<std::uint64_t>(status.st_mtim.tv_sec) * billion +
                             static_cast<std::uint64_t>(status.st_mtim.tv_nsec)};
}

std::string hex(std::uint64_t number) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.begin(), digits.end(), number, 16).ptr;
  return {digits.begin(), end};
}

/// Changes whenever the file is replaced or written to, as far as its size and time tell.
std::string entityTag(const OpenFile& file, std::string_view encoding) {
  return '"' + hex(file.size) + '-' + hex(file.changed) + (encoding.empty() ? "" : "-") +
         std::string(encoding) + '"';
}

bool matchesAny(std::string_view ifNoneMatch, std::string_view tag) {
  return anyItem(ifNoneMatch, [&](std::string_view item) {
    if (item.starts_with("W/")) item.remove_prefix(2);  // The comparison is the weak one.
    return item == "*" || item == tag;
  });
}

}  // namespace

std::string_view contentType(const fs::path& file) {
  const std::string extension = lowered(file.extension().string());
  const auto found =
      std::ranges::find(typesByExtension, extension, [](const auto& type) { return type.first; });
  return found == typesByExtension.end() ? "application/octet-stream" : found->second;
}

Site::Site(const fs::path& folder) {
  std::error_code error;
  root_ = fs::canonical(folder, error);
  if (error || !fs::is_directory(root_))
    throw std::runtime_error("the site " + folder.string() + " is not a folder");
}

Reply Site::serve(const Request& request) const {
  const auto relative = relativePath(request.path);
  if (!relative) return statusReply(NotFound);
  auto file = openInside(root_, *relative);
  if (!file) return statusReply(NotFound);

  std::string_view encoding;
  bool encodedCopies = false;
  const std::string_view accepted = request.header("accept-encoding").value_or("");
  for (const Encoding& candidate : encodings) {
    auto encoded = openInside(root_, relative->string() + std::string(candidate.suffix));
    if (!encoded) continue;
    encodedCopies = true;
    if (!accepts(accepted, candidate.name)) continue;
    file = std::move(encoded);
    encoding = candidate.name;
    break;
  }

  Reply reply{.headOnly = request.method == "HEAD"};
  reply.headers = {{"Content-Type", std::string(contentType(*relative))},
                   {"Cache-Control", "no-cache"},
                   {"ETag", entityTag(*file, encoding)},
                   {"X-Content-Type-Options", "nosniff"}};
  if (!encoding.empty()) reply.headers.emplace_back("Content-Encoding", encoding);
  if (encodedCopies) reply.headers.emplace_back("Vary", "Accept-Encoding");
  if (matchesAny(request.header("if-none-match").value_or(""), reply.headers[2].second)) {
    reply.status = NotModified;
    return reply;
  }
  reply.file = std::move(file->fd);
  reply.fileSize = file->size;
  return reply;
}

}  // namespace server
