/*
 * Reads a whole file in pieces of 65536 bytes, straight into the result string, until a read comes
 * back short.
 */
#include "platform/files.h"

#include <cstdio>

#include "platform/owned.h"

namespace platform {

std::optional<std::string> readFile(const std::string& path) {
  const Owned<std::FILE, std::fclose> file{std::fopen(path.c_str(), "rb")};
  if (!file) return std::nullopt;
  std::string bytes;
  constexpr std::size_t chunk = std::size_t{1} << 16U;
  for (std::size_t got = chunk; got == chunk;) {
    const std::size_t size = bytes.size();
    bytes.resize(size + chunk);
    got = std::fread(bytes.data() + size, 1, chunk, file.get());
    bytes.resize(size + got);
  }
  // A short read means the end or an error, and only this flag tells them apart.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace platform
