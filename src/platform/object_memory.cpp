// Objects come and go by the hundred in every frame. They get whole cache lines, from lists of freed blocks
// by size, which is both quicker than the general heap and keeps them close together.

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/prefetch.h"

namespace platform {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t mostLines = 0;  // The sanitizer can only watch the general heap.
#else
constexpr std::size_t mostLines = 8;
#endif

constexpr std::size_t hugePage = std::size_t{2} << 20;

/// A whole huge page, where the system has them. The walks over the scene take objects in the order of their
/// creation, and reused blocks scatter that order over all of their memory: in small pages, a crowd of some
/// 20,000 objects spans more pages than the processor keeps the addresses of, and then most objects cost a
/// walk of the page tables.
char* mapHugePage() {
  // Twice as much as needed, so that an aligned page can be cut out of it.
  void* mapped = mmap(nullptr, 2 * hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const std::size_t before = (hugePage - reinterpret_cast<std::uintptr_t>(mapped) % hugePage) % hugePage;
  char* page = static_cast<char*>(mapped) + before;
  if (before > 0) munmap(mapped, before);
  munmap(page + hugePage, hugePage - before);
  madvise(page, hugePage, MADV_HUGEPAGE);
  return page;
}

/// A block that has never been used.
void* freshBlock(std::size_t bytes) {
  static char *next = nullptr, *end = nullptr;
  if (static_cast<std::size_t>(end - next) < bytes) {
    next = mapHugePage();
    end = next + hugePage;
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
