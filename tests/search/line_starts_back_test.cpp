#include "search/line_starts_back.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::search {
namespace {

// The walk it replaces: one step back over a line feed at a time.
std::size_t walkedBack(std::string_view data, std::size_t at, int lines) {
  std::size_t start = at;
  for (int k = 0; k <= lines; ++k) {
    if (k > 0) {
      if (start == 0) return 0;
      --start;
    }
    while (start > 0 && data[start - 1] != '\n') --start;
  }
  return start;
}

TEST(LineStartsBack, SmallCases) {
  struct Case {
    std::string_view data;
    std::size_t at;
    int lines;
    std::size_t start;
  } const cases[] = {
      {"", 0, 0, 0},
      {"abc", 3, 0, 0},
      {"a\nb\nc", 5, 0, 4},
      {"a\nb\nc", 5, 1, 2},
      {"a\nb\nc", 5, 2, 0},
      {"a\nb\nc", 5, 9, 0},
      {"a\nb\n", 4, 0, 4},  // at a line start: that line
      {"a\nb\n", 4, 1, 2},
      {"\n\n\n", 3, 1, 2},
      {"\n\n\n", 2, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lineStartLinesBack(c.data, c.at, c.lines), c.start)
        << c.data << " at " << c.at << " back " << c.lines;
}

TEST(LineStartsBack, AgreesWithTheStepwiseWalkOnRandomLines) {
  // Short and long lines, so that the line feeds wanted fall in every place
  // of the 32-byte steps, and before and after the buffer's first 32 bytes.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string data;
    const std::size_t size = random() % 400;
    const unsigned density = 1 + random() % 40;
    for (std::size_t i = 0; i < size; ++i)
      data += random() % density == 0 ? '\n' : static_cast<char>('a' + random() % 3);
    for (std::size_t at = 0; at <= data.size(); ++at)
      for (int lines = 0; lines <= 7; ++lines) {
        const std::size_t start = walkedBack(data, at, lines);
        ASSERT_EQ(lineStartLinesBack(data, at, lines), start)
            << "round " << round << " at " << at << " back " << lines;
        // Every line feed from the one before the start up to `at`, nearest
        // first.
        std::vector<std::size_t> feeds;
        for (std::size_t i = at; i-- > (start == 0 ? 0 : start - 1);)
          if (data[i] == '\n') feeds.push_back(i);
        const LinesBack back = linesBack(data, at, lines);
        ASSERT_EQ(back.start, start);
        ASSERT_EQ(std::vector<std::size_t>(back.feeds, back.feeds + back.feedCount), feeds)
            << "round " << round << " at " << at << " back " << lines;
      }
  }
}

}  // namespace
}  // namespace mzrw::search
