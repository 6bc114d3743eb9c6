#include "search/line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzrw::search {
namespace {

constexpr std::size_t kMaxLine = 2046;

// The vector forms count what the line-by-line walk counts: zero bytes,
// lines just within and just beyond a piece at every place of the 64- and
// 256-byte steps, runs without a line feed as long as several steps, and
// texts that end inside a line.
TEST(LineScan, EveryVectorFormCountsWhatTheWalkCounts) {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i * 7919) + " of text\n";
  std::vector<std::string> texts = {
      "",
      "no line feed",
      "\n\n\n",
      lines,
      lines + "the end without one",
      lines + std::string("a\0b\n", 4) + lines,
      std::string("\0", 1) + lines,
  };
  for (std::size_t length : {1000, 1792, 2045, 2046, 2047, 3000}) {
    // Every place for the lengths at the limit: a line of 2047 bytes wholly
    // covers the fewest steps from one place only.
    const std::size_t step = length == 2046 || length == 2047 ? 1 : 13;
    for (std::size_t at = 0; at < 260; at += step) {
      texts.push_back(lines.substr(0, 700 + at) + "\n" + std::string(length - 1, 'q') + "\n" +
                      lines);
    }
  }
  for (std::size_t nul = 600; nul < 900; nul += 17) {
    std::string t = lines + lines;
    t[nul] = '\0';
    texts.push_back(t);
  }

  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& t = texts[i];
    limitVectorWidth(VectorWidth::Scalar);
    const PlainLines walked = countPlainLines(t.data(), t.size(), kMaxLine);
    for (const VectorWidth width : {VectorWidth::Avx2, VectorWidth::Avx512}) {
      limitVectorWidth(width);
      if (vectorWidth() != width) continue;  // the processor lacks it
      SCOPED_TRACE(static_cast<int>(width));
      const PlainLines counted = countPlainLines(t.data(), t.size(), kMaxLine);
      EXPECT_EQ(counted.lines, walked.lines);
      EXPECT_EQ(counted.end, walked.end);
    }
  }
  limitVectorWidth(VectorWidth::Avx512);
}

}  // namespace
}  // namespace mzrw::search
