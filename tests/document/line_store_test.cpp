#include "document/line_store.h"

#include <gtest/gtest.h>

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
