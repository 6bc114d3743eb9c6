#include "support/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace mzrw::testing {
namespace {

std::atomic<std::size_t> threshold{std::numeric_limits<std::size_t>::max()};
std::atomic<std::size_t> refusals{0};

}  // namespace

FailingAllocations::FailingAllocations(std::size_t fromBytes) { threshold = fromBytes; }

FailingAllocations::~FailingAllocations() {
  threshold = std::numeric_limits<std::size_t>::max();
}

std::size_t FailingAllocations::refused() { return refusals; }

}  // namespace mzrw::testing

void* operator new(std::size_t size) {
  if (size >= mzrw::testing::threshold.load(std::memory_order_relaxed)) {
    ++mzrw::testing::refusals;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// Every other form goes through the two above, as the standard library's own
// do; under AddressSanitizer those forms would otherwise come from its
// allocator and be freed here with free().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
