#include "document/repeat_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mzrw::document {
namespace {

TEST(TextHash, AsciiCaseChangesNothingWhenFolding) {
  // Lengths around the eight-byte steps, so the last partial word counts too.
  for (const std::string text : {"", "A", "Apple", "Apple pie", "ABCDEFGH", "ABCDEFGHIJKLMNOPQ",
                                 "\x83\x41Z" "abcdefgh"}) {
    std::string lower = text;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    EXPECT_EQ(textHash(text, true), textHash(lower, true)) << text;
    if (lower != text) {
      EXPECT_NE(textHash(text, false), textHash(lower, false)) << text;
    }
  }
  EXPECT_NE(textHash("ab", true), textHash(std::string("ab\0", 3), true));
}

// Items are (value, origin); equal values are equal items. Few hash values
// make items of different value share a hash, which must keep both.
TEST(DropRepeats, KeepsTheFirstOfEqualItemsInOrderOnAnyNumberOfThreads) {
  std::mt19937 random(7);
  using Item = std::pair<int, std::uint32_t>;
  std::vector<Item> items;
  for (std::uint32_t i = 0; i < 3 * kParallelSortPart + 11; ++i)
    items.emplace_back(static_cast<int>(random() % 50000), i);
  std::vector<Item> expected;
  std::vector<bool> seen(50000, false);
  for (const Item& item : items) {
    if (seen[static_cast<std::size_t>(item.first)]) continue;
    seen[static_cast<std::size_t>(item.first)] = true;
    expected.push_back(item);
  }
  const auto equal = [](const Item& a, const Item& b) { return a.first == b.first; };
  for (const std::uint64_t hashValues : {std::uint64_t{5003}, std::uint64_t{1} << 62}) {
    std::vector<std::uint64_t> hashes;
    for (const Item& item : items)
      hashes.push_back(static_cast<std::uint64_t>(item.first) * 0x9e3779b97f4a7c15u % hashValues);
    for (unsigned threads : {1u, 3u, 8u}) {
      std::vector<Item> got = items;
      dropRepeats(got, hashes, threads, equal, [](const Item&) {});
      EXPECT_EQ(got, expected) << hashValues << " hash values, " << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace mzrw::document
