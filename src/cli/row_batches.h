// The rows of a set made on several threads, a batch of lines at a time, and
// handed out in the set's order. Each thread works on a copy of the rows
// object (its scratch and counts are its own); the counts of the copies are
// added to the original after every batch.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "document/parallel_sort.h"
#include "search/engine_options.h"
#include "search/thread_budget.h"

namespace mzrw::cli {

// `Rows` has line(out, index), forPart() (a copy that has counted nothing)
// and addCounts(const Rows& part).
template <typename Rows>
class RowBatches {
 public:
  static constexpr std::size_t kPartLines = 8192;  // lines a thread makes at once

  // `threads` 0: one per core the process may run on.
  RowBatches(Rows& rows, std::size_t lines, unsigned threads)
      : rows_(rows),
        lines_(lines),
        threads_(search::threadsWithinAddressLimit(search::effectiveThreads(threads))) {}

  std::size_t size() const {
    const std::size_t batch = threads_ * kPartLines;
    return (lines_ + batch - 1) / batch;
  }

  // Appends the rows of batch `index`.
  void append(std::string& out, std::size_t index) {
    const std::size_t first = index * threads_ * kPartLines;
    const std::size_t end = std::min(lines_, first + threads_ * kPartLines);
    if (first >= end) return;
    const std::size_t parts = (end - first + kPartLines - 1) / kPartLines;
    std::vector<Rows> copies(parts, rows_.forPart());
    std::vector<std::string> made(parts);
    std::vector<std::exception_ptr> failed(parts);
    document::runSideBySide(parts, [&](std::size_t p) {
      try {
        const std::size_t partEnd = std::min(end, first + (p + 1) * kPartLines);
        for (std::size_t i = first + p * kPartLines; i < partEnd; ++i) copies[p].line(made[p], i);
      } catch (...) {
        failed[p] = std::current_exception();
      }
    });
    for (const std::exception_ptr& failure : failed)
      if (failure) std::rethrow_exception(failure);
    for (std::size_t p = 0; p < parts; ++p) {
      out += made[p];
      rows_.addCounts(copies[p]);
    }
  }

 private:
  Rows& rows_;
  std::size_t lines_;
  std::size_t threads_;
};

}  // namespace mzrw::cli
