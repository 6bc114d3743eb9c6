// A merge sort on several threads: the parts are sorted side by side, then
// merged pairwise, the merges of a round side by side too. With a strict
// order (sort) or stably (stable sort), it gives exactly the order the
// one-thread sort gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace mzrw::document {

// Below this many elements a part is not worth a thread.
inline constexpr std::size_t kParallelSortPart = 1 << 15;

template <typename T, typename Less>
void parallelSort(std::vector<T>& items, Less less, bool stable, unsigned threads) {
  const auto sortRange = [&](std::size_t from, std::size_t to) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(to);
    if (stable)
      std::stable_sort(first, last, less);
    else
      std::sort(first, last, less);
  };
  std::size_t parts = std::min<std::size_t>(threads, items.size() / kParallelSortPart);
  if (parts < 2) {
    sortRange(0, items.size());
    return;
  }
  std::vector<std::size_t> bounds(parts + 1);
  for (std::size_t p = 0; p <= parts; ++p) bounds[p] = items.size() * p / parts;

  // Runs job(i) for i below count, on new threads and the calling one; a
  // thread that cannot start leaves its job to the calling thread.
  const auto runAll = [](std::size_t count, const auto& job) {
    std::vector<std::thread> workers;
    std::vector<std::size_t> left;
    for (std::size_t i = 1; i < count; ++i) {
      try {
        workers.emplace_back(job, i);
      } catch (const std::system_error&) {
        left.push_back(i);
      }
    }
    job(std::size_t{0});
    for (std::size_t i : left) job(i);
    for (std::thread& worker : workers) worker.join();
  };
  runAll(parts, [&](std::size_t p) { sortRange(bounds[p], bounds[p + 1]); });

  std::vector<T> other(items.size());
  std::vector<T>* from = &items;
  std::vector<T>* to = &other;
  while (bounds.size() > 2) {
    const std::size_t runs = bounds.size() - 1;
    runAll((runs + 1) / 2, [&](std::size_t pair) {
      const std::size_t a = bounds[2 * pair];
      const std::size_t b = bounds[std::min(2 * pair + 1, runs)];
      const std::size_t c = bounds[std::min(2 * pair + 2, runs)];
      const auto at = [](std::vector<T>& v, std::size_t i) {
        return std::make_move_iterator(v.begin() + static_cast<std::ptrdiff_t>(i));
      };
      // std::merge takes from the first run on ties: stable.
      std::merge(at(*from, a), at(*from, b), at(*from, b), at(*from, c),
                 to->begin() + static_cast<std::ptrdiff_t>(a), less);
    });
    std::vector<std::size_t> merged;
    for (std::size_t i = 0; i < bounds.size(); i += 2) merged.push_back(bounds[i]);
    if (merged.back() != bounds.back()) merged.push_back(bounds.back());
    bounds = std::move(merged);
    std::swap(from, to);
  }
  if (from != &items) items.swap(*from);
}

}  // namespace mzrw::document
