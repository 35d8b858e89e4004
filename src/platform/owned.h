#pragma once

#include <memory>

namespace platform {

template <auto release>
struct Releaser {
  void operator()(auto* thing) const { release(thing); }
};

/// Owns a C library's object, which `release` frees.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

}  // namespace platform
