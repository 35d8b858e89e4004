#pragma once

#include <cstddef>

namespace platform {

/// Objects are cut from pages of this size.
inline constexpr std::size_t objectPageSize = std::size_t{2} << 20U;

/// A new page for objects, aligned to its size and never given back. Each backend takes it from its system in
/// whatever way keeps a large crowd of objects quickest to walk.
char* newObjectPage();

}  // namespace platform
