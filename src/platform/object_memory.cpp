// Objects come and go by the hundred in every frame. They get whole cache lines, from lists of freed blocks
// by size, which is both quicker than the general heap and keeps them close together.

#include <array>
#include <memory_resource>

#include "platform/object.h"
#include "platform/prefetch.h"

namespace platform {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t mostLines = 0;  // The sanitizer can only watch the general heap.
#else
constexpr std::size_t mostLines = 8;
#endif

struct FreeBlock {
  FreeBlock* next;
};

std::pmr::monotonic_buffer_resource fresh;
std::array<FreeBlock*, mostLines + 1> freed{};

std::size_t linesFor(std::size_t bytes) { return (bytes + cacheLine - 1) / cacheLine; }

}  // namespace

void* Object::operator new(std::size_t bytes) {
  const std::size_t lines = linesFor(bytes);
  if (lines > mostLines) return ::operator new(bytes);
  FreeBlock*& first = freed[lines];
  if (!first) return fresh.allocate(lines * cacheLine, cacheLine);
  if (first->next) prefetch(first->next, lines);
  return std::exchange(first, first->next);
}

void Object::operator delete(void* block, std::size_t bytes) {
  const std::size_t lines = linesFor(bytes);
  if (lines > mostLines) return ::operator delete(block);
  freed[lines] = new (block) FreeBlock{freed[lines]};
}

}  // namespace platform
