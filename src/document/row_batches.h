// The rows of a set made on several threads, a batch of lines at a time, and
// handed out in the set's order, for a caller that writes each batch as it
// comes: about threads x kPartLines rows are held at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "document/parallel_sort.h"
#include "search/engine_options.h"
#include "search/thread_budget.h"

namespace mzrw::document {

// `Rows` has:
//   line(out, index)   appends the row(s) of line `index`; runs on the threads,
//                      each on a copy of its own;
//   forPart()          a copy that starts at the line not yet passed over and
//                      has counted nothing;
//   passOver(index)    takes from line `index` what later rows carry, in order,
//                      on the calling thread;
//   addCounts(part)    adds what a copy counted.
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

  // Appends the rows of batch `index`; batches are asked for in order.
  void append(std::string& out, std::size_t index) {
    const std::size_t first = index * threads_ * kPartLines;
    const std::size_t end = std::min(lines_, first + threads_ * kPartLines);
    if (first >= end) return;
    const std::size_t parts = (end - first + kPartLines - 1) / kPartLines;
    const auto partEnd = [&](std::size_t p) { return std::min(end, first + (p + 1) * kPartLines); };
    std::vector<Rows> copies;
    copies.reserve(parts);
    for (std::size_t p = 0; p < parts; ++p) {
      copies.push_back(rows_.forPart());
      for (std::size_t i = first + p * kPartLines; i < partEnd(p); ++i) rows_.passOver(i);
    }
    std::vector<std::string> made(parts);
    // Memory running out on a thread is told on the calling one, as it
    // would be on one thread.
    std::vector<std::exception_ptr> failed(parts);
    runSideBySide(parts, [&](std::size_t p) {
      try {
        for (std::size_t i = first + p * kPartLines; i < partEnd(p); ++i) copies[p].line(made[p], i);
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

}  // namespace mzrw::document
