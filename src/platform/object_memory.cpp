// Objects come and go by the hundred in every frame. They get whole cache lines, from lists of freed blocks
// by size, which is both quicker than the general heap and keeps them close together.

#include <array>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/object_pages.h"
#include "platform/prefetch.h"

namespace platform {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t mostLines = 0;  // The sanitizer can only watch the general heap.
#else
constexpr std::size_t mostLines = 8;
#endif

/// A block that has never been used.
void* freshBlock(std::size_t bytes) {
  static char *next = nullptr, *end = nullptr;
  if (static_cast<std::size_t>(end - next) < bytes) {
    next = newObjectPage();
    end = next + objectPageSize;
  }
  return std::exchange(next, next + bytes);
}

std::array<std::vector<void*>, mostLines + 1> freed;

std::size_t linesFor(std::size_t bytes) { return (bytes + cacheLine - 1) / cacheLine; }

}  // namespace

void* Object::operator new(std::size_t bytes) {
  const std::size_t lines = linesFor(bytes);
  if (lines > mostLines) return ::operator new(bytes);
  std::vector<void*>& blocks = freed[lines];
  if (blocks.empty()) return freshBlock(lines * cacheLine);
  void* block = blocks.back();
  blocks.pop_back();
  if (!blocks.empty()) prefetch(blocks.back(), {0, lines});
  return block;
}

void Object::operator delete(void* block, std::size_t bytes) {
  const std::size_t lines = linesFor(bytes);
  if (lines > mostLines) return ::operator delete(block);
  freed[lines].push_back(block);
}

}  // namespace platform
