#include "document/parallel_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace mzrw::document {
namespace {

// Keys with many ties, and where each element came from, so that a sort
// that is not stable, or a merge that loses or repeats an element, shows.
std::vector<std::pair<int, std::uint32_t>> sample(std::size_t n) {
  std::mt19937 random(static_cast<std::uint32_t>(n));
  std::uniform_int_distribution<int> key(0, 999);
  std::vector<std::pair<int, std::uint32_t>> items(n);
  for (std::size_t i = 0; i < n; ++i) items[i] = {key(random), static_cast<std::uint32_t>(i)};
  return items;
}

TEST(ParallelSort, GivesTheOneThreadOrderOnAnyNumberOfThreads) {
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  const auto total = [](const auto& a, const auto& b) { return a < b; };
  for (std::size_t n : {std::size_t{0}, std::size_t{5}, 2 * kParallelSortPart + 1,
                        7 * kParallelSortPart + 3}) {
    const auto items = sample(n);
    auto stable = items;
    std::stable_sort(stable.begin(), stable.end(), byKey);
    auto strict = items;
    std::sort(strict.begin(), strict.end(), total);
    for (unsigned threads : {1u, 2u, 3u, 8u, 64u}) {
      auto got = items;
      parallelSort(got, byKey, true, threads);
      EXPECT_EQ(got, stable) << n << " items, " << threads << " threads, stable";
      got = items;
      parallelSort(got, total, false, threads);
      EXPECT_EQ(got, strict) << n << " items, " << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace mzrw::document
