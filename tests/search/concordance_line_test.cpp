/*
 * Checks that what appendPrefix writes in front of a concordance line can be taken apart again by
 * splitPrefix, prefixLineNumber and prefixTag, and that its columns match literal or snprintf-made
 * strings. The last test covers separator and count lines. appendPrefix adds to the string it is
 * given, so a reused line must be cleared first.
 */
#include "search/concordance_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace mzrw::search {
namespace {

TEST(ConcordanceLine, PrefixesOfEveryFormatReadBackTheirTagAndNumber) {
  struct Case {
    int format;
    std::string tag;
    int tagWidth;
    std::optional<std::int32_t> number;
    std::optional<std::string> readTag;
  } const cases[] = {
      {0, "", 1, 5, std::nullopt},
      {1, "", 3, std::nullopt, std::nullopt},
      {10, "A.TXT", 13, 5, "A.TXT"},
      {11, "A.TXT", 15, std::nullopt, "A.TXT"},
      {20, "LONGNAME.TXT", 13, 5, "LONGNAME.TXT"},
  };
  for (const Case& c : cases) {
    std::string line;
    appendPrefix(line, c.format, c.tagWidth, c.tag, 5);
    line += "text | more";
    const LinePrefix split = splitPrefix(line, c.format);
    // Format 1 has nothing to split off: the whole line comes back as text, with neither number
    // nor tag.
    EXPECT_EQ(split.text, c.format == 1 ? line : "text | more") << c.format;
    EXPECT_EQ(prefixLineNumber(split.prefix, c.format), c.number) << c.format;
    const auto tag = prefixTag(split.prefix, c.format);
    EXPECT_EQ(tag ? std::optional<std::string>(std::string(*tag)) : std::nullopt,
              c.readTag)
        << c.format;
  }
}

TEST(ConcordanceLine, PrefixLayoutsMatchTheirWidths) {
  std::string line;
  appendPrefix(line, 20, 13, "LONGNAME.TXT", 5);
  EXPECT_EQ(line, "LONGNAME.TXT(     5) | ");
  line.clear();
  // The tag width includes the mark after the tag: 7 blanks, 5 letters and the colon make 13.
  appendPrefix(line, 10, 13, "A.TXT", 5);
  EXPECT_EQ(line, "       A.TXT:      5 | ");
}

TEST(ConcordanceLine, LineNumbersAreRightAlignedAsPrintfWouldAlignThem) {
  // Numbers wider than their field push the marker right, as "%7ld" does.
  const std::int32_t numbers[] = {0, 1, 9, 10, 999999, 1000000, 9999999,
                                  10000000, 123456789, INT32_MAX, -1, INT32_MIN};
  for (const std::int32_t n : numbers) {
    char expected[64];
    std::string line;
    appendPrefix(line, 0, 0, "", n);
    std::snprintf(expected, sizeof expected, "%7ld | ", static_cast<long>(n));
    EXPECT_EQ(line, expected) << n;
    line.clear();
    // The number field is 6 wide here against 7 in format 0, so 1000000 already overflows it.
    appendPrefix(line, 20, 3, "T", n);
    std::snprintf(expected, sizeof expected, " T(%6ld) | ", static_cast<long>(n));
    EXPECT_EQ(line, expected) << n;
  }
}

TEST(ConcordanceLine, SeparatorsCarryTheirTag) {
  // The line end is added to show that it does not end up in the tag.
  const std::string line = separatorLine("C:\\TEXT\\A.TXT") + "\r\n";
  EXPECT_TRUE(isSeparatorLine(line));
  EXPECT_EQ(separatorTag(line), "C:\\TEXT\\A.TXT");
  // Separator text behind a line number is an ordinary hit.
  EXPECT_FALSE(isSeparatorLine("      1 | -----[ x ]-----"));
  EXPECT_EQ(fileCountLine("A.TXT", 3), "A.TXT : 3");
  EXPECT_EQ(totalLine(12), "Total : 12");
}

}  // namespace
}  // namespace mzrw::search
