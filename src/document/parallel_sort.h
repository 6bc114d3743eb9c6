// A merge sort on several threads: the parts are sorted side by side, then
// merged pairwise, the merges of a round side by side too; when a round has
// fewer merges than threads, each merge is cut into pieces that merge side
// by side. With a strict order (sort) or stably (stable sort), it gives
// exactly the order the one-thread sort gives.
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

// Runs job(i) for every i below count, on new threads and the calling one;
// a thread that cannot start leaves its job to the calling thread.
template <typename Job>
void runSideBySide(std::size_t count, const Job& job) {
  std::vector<std::thread> workers;
  std::vector<std::size_t> left;
  for (std::size_t i = 1; i < count; ++i) {
    try {
      workers.emplace_back(job, i);
    } catch (const std::system_error&) {
      left.push_back(i);
    }
  }
  if (count > 0) job(std::size_t{0});
  for (std::size_t i : left) job(i);
  for (std::thread& worker : workers) worker.join();
}

// How many parts of at least `minimum` items `items` splits into for
// `threads` threads (at least 1).
inline std::size_t sideBySideParts(std::size_t items, unsigned threads,
                                   std::size_t minimum = kParallelSortPart) {
  return std::max<std::size_t>(1, std::min<std::size_t>(threads, items / minimum));
}

// Where the first `taken` elements of the stable merge of a[0, na) and
// b[0, nb) split: the count taken from a (the rest come from b). The merge
// takes from a on ties.
template <typename It, typename Less>
std::size_t mergeSplit(It a, std::size_t na, It b, std::size_t nb, std::size_t taken,
                       Less less) {
  std::size_t low = taken > nb ? taken - nb : 0;
  std::size_t high = std::min(taken, na);
  // The least i for which b[taken - i - 1] goes before a[i]: then a[0, i)
  // and b[0, taken - i) are exactly what the merge puts first.
  while (low < high) {
    const std::size_t i = low + (high - low) / 2;
    const std::size_t j = taken - i;
    if (j > 0 && !less(b[static_cast<std::ptrdiff_t>(j - 1)], a[static_cast<std::ptrdiff_t>(i)]))
      low = i + 1;
    else
      high = i;
  }
  return low;
}

template <typename T, typename Allocator, typename Less>
void parallelSort(std::vector<T, Allocator>& items, Less less, bool stable, unsigned threads) {
  const auto sortRange = [&](std::size_t from, std::size_t to) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(to);
    if (stable)
      std::stable_sort(first, last, less);
    else
      std::sort(first, last, less);
  };
  const std::size_t parts = sideBySideParts(items.size(), threads);
  if (parts < 2) {
    sortRange(0, items.size());
    return;
  }
  std::vector<std::size_t> bounds(parts + 1);
  for (std::size_t p = 0; p <= parts; ++p) bounds[p] = items.size() * p / parts;
  runSideBySide(parts, [&](std::size_t p) { sortRange(bounds[p], bounds[p + 1]); });

  std::vector<T, Allocator> other(items.size());
  std::vector<T, Allocator>* from = &items;
  std::vector<T, Allocator>* to = &other;
  while (bounds.size() > 2) {
    const std::size_t runs = bounds.size() - 1;
    const std::size_t merges = (runs + 1) / 2;
    const std::size_t pieces = std::max<std::size_t>(1, parts / merges);
    // Where each piece begins in both runs, found before any element is
    // moved out of them.
    struct Piece {
      std::size_t a, b, out;  // first element of each run, and of the output
    };
    std::vector<Piece> starts;
    for (std::size_t pair = 0; pair < merges; ++pair) {
      const std::size_t a = bounds[2 * pair];
      const std::size_t b = bounds[std::min(2 * pair + 1, runs)];
      const std::size_t c = bounds[std::min(2 * pair + 2, runs)];
      const auto runA = from->begin() + static_cast<std::ptrdiff_t>(a);
      const auto runB = from->begin() + static_cast<std::ptrdiff_t>(b);
      for (std::size_t piece = 0; piece <= pieces; ++piece) {
        const std::size_t taken = (c - a) * piece / pieces;
        const std::size_t i = mergeSplit(runA, b - a, runB, c - b, taken, less);
        starts.push_back(Piece{a + i, b + taken - i, a + taken});
      }
    }
    runSideBySide(merges * pieces, [&](std::size_t job) {
      const std::size_t at0 = job / pieces * (pieces + 1) + job % pieces;
      const Piece& first = starts[at0];
      const Piece& last = starts[at0 + 1];
      const auto at = [&](std::size_t i) {
        return std::make_move_iterator(from->begin() + static_cast<std::ptrdiff_t>(i));
      };
      // std::merge takes from the first run on ties: stable.
      std::merge(at(first.a), at(last.a), at(first.b), at(last.b),
                 to->begin() + static_cast<std::ptrdiff_t>(first.out), less);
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
