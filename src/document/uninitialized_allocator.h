// An allocator that leaves elements of trivial types uninitialised where a
// vector would zero them: large vectors filled side by side on several
// threads would otherwise be zeroed first, on one thread.
#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace mzrw::document {

template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}  // NOLINT

  // Default-initialisation: nothing is written for a trivial type.
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// A vector whose new elements are default-initialised.
template <typename T>
using UninitializedVector = std::vector<T, UninitializedAllocator<T>>;

}  // namespace mzrw::document
