#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "platform/object_pages.h"

namespace platform {

/// A whole huge page, where the system has them. The walks over the scene take objects in the order of their
/// creation, and reused blocks scatter that order over all of their memory: in small pages, a crowd of some
/// 20,000 objects spans more pages than the processor keeps the addresses of, and then most objects cost a
/// walk of the page tables.
char* newObjectPage() {
  // Twice as much as needed, so that an aligned page can be cut out of it.
  void* mapped =
      mmap(nullptr, 2 * objectPageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const std::size_t before =
      (objectPageSize - reinterpret_cast<std::uintptr_t>(mapped) % objectPageSize) % objectPageSize;
  char* page = static_cast<char*>(mapped) + before;
  if (before > 0) munmap(mapped, before);
  munmap(page + objectPageSize, objectPageSize - before);
  madvise(page, objectPageSize, MADV_HUGEPAGE);
  return page;
}

}  // namespace platform
