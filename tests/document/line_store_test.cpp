#include "document/line_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mzrw::document {
namespace {

std::vector<std::string> linesOf(const LineStore& store) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < store.size(); ++i) lines.emplace_back(store.line(i));
  return lines;
}

// Lines of every length from 0 to 40 bytes, 3,000 of them: more than one
// block of the index, across many small chunks.
std::vector<std::string> sampleLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) lines.push_back(std::string(i % 41, static_cast<char>('a' + i % 26)));
  return lines;
}

struct Layout {
  const char* name;
  std::uint64_t farDistance;
  std::size_t firstChunk;
};

class LineStoreLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(LineStoreLayouts, GivesBackEveryLineAndDropsTheTail) {
  LineStore store(GetParam().farDistance, GetParam().firstChunk);
  const std::vector<std::string> lines = sampleLines();
  for (const std::string& line : lines) store.append(line);
  EXPECT_EQ(linesOf(store), lines);
  std::uint64_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  EXPECT_EQ(store.bytes(), bytes);

  // Views taken earlier survive later appends.
  const std::string_view first = store.line(1);
  store.append(std::string(100, 'z'));
  EXPECT_EQ(first, lines[1]);

  for (std::size_t keep : {std::size_t{2500}, std::size_t{1024}, std::size_t{1}, std::size_t{0}}) {
    store.truncate(keep);
    ASSERT_EQ(store.size(), keep);
    const std::vector<std::string> expected(lines.begin(), lines.begin() + static_cast<long>(keep));
    EXPECT_EQ(linesOf(store), expected) << keep;
    store.append("after");
    EXPECT_EQ(store.line(keep), "after");
    store.truncate(keep);
  }
}

// Buffers taken over whole (a file's search results) read back as the same
// lines appended one by one, between lines of the store's own chunks; a
// short buffer, or one whose lines would lie far from their block, is
// copied instead.
TEST_P(LineStoreLayouts, AdoptedBuffersReadLikeAppendedLines) {
  LineStore store(GetParam().farDistance, GetParam().firstChunk);
  std::vector<std::string> expected;
  const std::vector<std::string> lines = sampleLines();
  std::size_t next = 0;
  // Pieces of 1, 3, 700 and 2,000 lines (the last two span index blocks),
  // each after a line of the store's own.
  for (std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{700}, std::size_t{2000}}) {
    store.append("own");
    expected.push_back("own");
    std::string bytes;
    std::vector<std::uint32_t> lengths;
    for (std::size_t i = 0; i < count; ++i, ++next) {
      bytes += lines[next];
      lengths.push_back(static_cast<std::uint32_t>(lines[next].size()));
      expected.push_back(lines[next]);
    }
    const std::string_view before = store.line(0);
    store.adopt(std::move(bytes), lengths);
    EXPECT_EQ(before, "own");
  }
  store.append("tail");
  expected.push_back("tail");
  EXPECT_EQ(linesOf(store), expected);
  std::uint64_t bytes = 0;
  for (const std::string& line : expected) bytes += line.size();
  EXPECT_EQ(store.bytes(), bytes);

  // Cut inside the last adopted buffer, then grown again: the new line
  // follows the kept ones.
  store.truncate(expected.size() - 500);
  expected.resize(expected.size() - 500);
  store.append("again");
  expected.push_back("again");
  EXPECT_EQ(linesOf(store), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LineStoreLayouts,
    ::testing::Values(Layout{"Usual", 0xFFFFFFFFu, 16 * 1024},
                      // Every line longer than its chunk, and positions kept
                      // aside from the first lines of each block on.
                      Layout{"TinyChunksFarPositions", 64, 1},
                      Layout{"AllPositionsAside", 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::document
