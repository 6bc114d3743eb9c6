// Memory running out on demand: while a FailingAllocations object lives,
// every operator new of at least its size throws std::bad_alloc, as it does
// when the address space is used up. Small allocations still succeed, so the
// test framework and Qt's event loop go on working while a task fails.
// Linked into a test program, this file replaces the global operator new and
// delete with malloc and free, as the standard library does.
#pragma once

#include <cstddef>

namespace mzrw::testing {

class FailingAllocations {
 public:
  explicit FailingAllocations(std::size_t fromBytes);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // Allocations refused so far.
  static std::size_t refused();
};

}  // namespace mzrw::testing
