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
// of equal items the first always stays. `touch(item)` asks for what the
// item points to, a few items before `equal` reads it.
template <typename T, typename Allocator, typename Hashes, typename Equal, typename Touch>
void dropRepeats(std::vector<T, Allocator>& items, const Hashes& hashes, unsigned threads,
                 const Equal& equal, const Touch& touch) {
  const std::size_t n = items.size();
  assert(hashes.size() == n);
  assert(n < std::numeric_limits<std::uint32_t>::max());
  const std::size_t parts = sideBySideParts(n, threads);
  const auto owner = [parts](std::uint64_t hash) {
    return static_cast<std::size_t>(((hash >> 32) * parts) >> 32);
  };
  constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
  // Each thread lists its repeats apart: flags side by side would be
  // written by every thread in the same cache lines.
  std::vector<std::vector<std::uint32_t>> repeats(parts);
  // Each thread first deals its range of items out to their owners.
  std::vector<std::vector<std::uint32_t>> dealt(parts * parts);
  runSideBySide(parts, [&](std::size_t r) {
    for (std::size_t p = 0; p < parts; ++p) dealt[r * parts + p].reserve(n / parts / parts + 16);
    for (std::size_t i = n * r / parts; i < n * (r + 1) / parts; ++i)
      dealt[r * parts + owner(hashes[i])].push_back(static_cast<std::uint32_t>(i));
  });
  runSideBySide(parts, [&](std::size_t p) {
    std::vector<std::uint32_t> own;
    for (std::size_t r = 0; r < parts; ++r) {
      std::vector<std::uint32_t>& part = dealt[r * parts + p];
      own.insert(own.end(), part.begin(), part.end());
      part = {};
    }
    // A slot keeps a part of the hash too, so most slots of other items
    // are passed without reading their hash.
    struct Slot {
      std::uint32_t item;
      std::uint32_t check;
    };
    const std::size_t slots = std::bit_ceil(own.size() + own.size() / 2 + 1);
    const int shift = 64 - std::countr_zero(slots);
    // The top bits of a multiple spread even a hash of few bits.
    const auto home = [shift](std::uint64_t hash) {
      return shift >= 64 ? std::size_t{0}
                         : static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15u) >> shift);
    };
    std::vector<Slot> table(slots, Slot{kFree, 0});
    // The table and the items are far larger than a cache, and each item
    // met is compared with an earlier one anywhere: the slot, the item it
    // holds and what both point to are fetched in steps, items ahead.
    const std::size_t count = own.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (k + 24 < count) __builtin_prefetch(&table[home(hashes[own[k + 24]])]);
      if (k + 12 < count) {
        const Slot met = table[home(hashes[own[k + 12]])];
        if (met.item != kFree) __builtin_prefetch(&items[met.item]);
      }
      if (k + 6 < count) {
        const std::uint32_t ahead = own[k + 6];
        touch(items[ahead]);
        const Slot met = table[home(hashes[ahead])];
        if (met.item != kFree) touch(items[met.item]);
      }
      const std::uint32_t i = own[k];
      const std::uint64_t hash = hashes[i];
      const auto check = static_cast<std::uint32_t>(hash);
      for (std::size_t slot = home(hash);; slot = (slot + 1) & (slots - 1)) {
        const Slot met = table[slot];
        if (met.item == kFree) {
          table[slot] = Slot{i, check};
          break;
        }
        // Not the earlier item's whole hash: it would be one more read
        // from anywhere, and a match of 32 bits is nearly always a repeat.
        if (met.check == check && equal(items[met.item], items[i])) {
          repeats[p].push_back(i);
          break;
        }
      }
    }
  });

  std::vector<std::uint8_t> repeat(n, 0);
  std::size_t dropped = 0;
  for (const auto& list : repeats) {
    for (std::uint32_t i : list) repeat[i] = 1;
    dropped += list.size();
  }
  if (dropped == 0) return;
  repeats = {};

  // What is left moves into a new vector, each range of items on a thread.
  std::vector<std::size_t> starts(parts + 1, 0);
  for (std::size_t p = 0; p < parts; ++p) {
    std::size_t kept = 0;
    for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i) kept += repeat[i] == 0;
    starts[p + 1] = starts[p] + kept;
  }
  std::vector<T, Allocator> left(starts[parts]);
  runSideBySide(parts, [&](std::size_t p) {
    std::size_t out = starts[p];
    for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i)
      if (repeat[i] == 0) left[out++] = std::move(items[i]);
  });
  items = std::move(left);
}

}  // namespace mzrw::document
