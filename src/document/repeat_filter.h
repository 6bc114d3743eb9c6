// Dropping the items that equal an earlier one, on several threads, without
// sorting first: items are told apart by a hash and, where hashes agree, by
// a comparison, so each is compared only with earlier items of its hash.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "document/parallel_sort.h"

namespace mzrw::document {

// A hash of `text` that ASCII case does not change when `fold` is set (every
// byte counts as if 0x20 were set in it, so texts that compare equal with
// ASCII letters folded hash alike).
inline std::uint64_t textHash(std::string_view text, bool fold) {
  const std::uint64_t mask = fold ? 0x2020202020202020u : 0;
  const auto mix = [](std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0xbf58476d1ce4e5b9u;
    return h ^ (h >> 31);
  };
  std::uint64_t h = text.size() * 0x9e3779b97f4a7c15u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    h = mix(h, w | mask);
  }
  if (i < text.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, text.size() - i);
    h = mix(h, w | mask);
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdu;
  return h ^ (h >> 33);
}

// Removes from `items` every item `equal` to an earlier one, keeping the
// order of the rest. Equal items must have equal `hashes` (one per item).
// Each thread takes the items of its share of the hash values in order, so
// of equal items the first always stays.
template <typename T, typename Equal>
void dropRepeats(std::vector<T>& items, const std::vector<std::uint64_t>& hashes,
                 unsigned threads, const Equal& equal) {
  const std::size_t n = items.size();
  assert(hashes.size() == n);
  assert(n < std::numeric_limits<std::uint32_t>::max());
  const std::size_t parts = sideBySideParts(n, threads);
  const auto owner = [parts](std::uint64_t hash) {
    return static_cast<std::size_t>((hash >> 40) % parts);
  };
  constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint8_t> repeat(n, 0);
  runSideBySide(parts, [&](std::size_t p) {
    std::size_t mine = 0;
    for (std::size_t i = 0; i < n; ++i) mine += owner(hashes[i]) == p ? 1 : 0;
    const std::size_t slots = std::bit_ceil(2 * mine + 1);
    const int shift = 64 - std::countr_zero(slots);
    std::vector<std::uint32_t> table(slots, kFree);
    for (std::size_t i = 0; i < n; ++i) {
      if (owner(hashes[i]) != p) continue;
      // The top bits of a multiple spread even a hash of few bits.
      std::size_t slot =
          shift >= 64 ? 0 : static_cast<std::size_t>((hashes[i] * 0x9e3779b97f4a7c15u) >> shift);
      for (;; slot = (slot + 1) & (slots - 1)) {
        const std::uint32_t j = table[slot];
        if (j == kFree) {
          table[slot] = static_cast<std::uint32_t>(i);
          break;
        }
        if (hashes[j] == hashes[i] && equal(items[j], items[i])) {
          repeat[i] = 1;
          break;
        }
      }
    }
  });

  // What is left moves into a new vector, each range of items on a thread.
  std::vector<std::size_t> starts(parts + 1, 0);
  for (std::size_t p = 0; p < parts; ++p) {
    std::size_t kept = 0;
    for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i) kept += repeat[i] == 0;
    starts[p + 1] = starts[p] + kept;
  }
  if (starts[parts] == n) return;
  std::vector<T> left(starts[parts]);
  runSideBySide(parts, [&](std::size_t p) {
    std::size_t out = starts[p];
    for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i)
      if (repeat[i] == 0) left[out++] = std::move(items[i]);
  });
  items = std::move(left);
}

}  // namespace mzrw::document
