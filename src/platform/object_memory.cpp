// Objects come and go by the hundred in every frame. They get whole cache lines, from lists of freed blocks
// by size, which is both quicker than the general heap and keeps them close together.

#include <sys/mman.h>

#include <array>
#include <cstdlib>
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

constexpr std::size_t hugePage = std::size_t{2} << 20;

/// Whole huge pages, where the system has them. The walks over the scene take objects in the order of their
/// creation, and reused blocks scatter that order over all of this memory: in small pages, a crowd of some
/// 20,000 objects spans more pages than the processor keeps the addresses of, and then most objects cost a
/// walk of the page tables.
class HugePages final : public std::pmr::memory_resource {
  void* do_allocate(std::size_t bytes, std::size_t /*alignment*/) override {
    const std::size_t whole = (bytes + hugePage - 1) / hugePage * hugePage;
    void* pages = std::aligned_alloc(hugePage, whole);
    if (!pages) throw std::bad_alloc();
    madvise(pages, whole, MADV_HUGEPAGE);
    return pages;
  }
  void do_deallocate(void* pages, std::size_t /*bytes*/, std::size_t /*alignment*/) override {
    std::free(pages);
  }
  [[nodiscard]] bool do_is_equal(const memory_resource& other) const noexcept override {
    return &other == this;
  }
};

HugePages hugePages;
std::pmr::monotonic_buffer_resource fresh(hugePage, &hugePages);
std::array<std::vector<void*>, mostLines + 1> freed;

std::size_t linesFor(std::size_t bytes) { return (bytes + cacheLine - 1) / cacheLine; }

}  // namespace

void* Object::operator new(std::size_t bytes) {
  const std::size_t lines = linesFor(bytes);
  if (lines > mostLines) return ::operator new(bytes);
  std::vector<void*>& blocks = freed[lines];
  if (blocks.empty()) return fresh.allocate(lines * cacheLine, cacheLine);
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
