/*
 * Checks where keyword 1 stands in a result line, as a byte offset and a length. keyword1Span
 * takes the line, the prefix format, the column and the words at once, while Keyword1Marker is
 * built with the last three and then asked line by line. The marker can also read its words as
 * patterns.
 */
#include "document/keyword1_span.h"

#include <gtest/gtest.h>

namespace mzrw::document {
namespace {

using Words = std::vector<std::string>;

struct SpanCase {
  const char* name;
  std::string line;
  int prefixFormat;
  // Counts bytes from 1 in the text after the prefix, whereas the span counts from 0 in the whole
  // line. In "      4 | abcdeword" the prefix takes 10 bytes, so column 6 is offset 10 + 5 = 15.
  // Column 0 yields no span.
  int kw1Column;
  // Alternatives for one keyword; the longest that fits wins, so "goes" gives length 4 although
  // "go" fits too.
  Words words;
  std::optional<ByteSpan> expected;
};

class Keyword1SpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(Keyword1SpanTest, FindsKeyword1AtItsColumn) {
  const SpanCase& c = GetParam();
  // These cases have no name generator, so the name is printed on failure and may contain blanks.
  EXPECT_EQ(keyword1Span(c.line, c.prefixFormat, c.kw1Column, c.words), c.expected) << c.name;
}

// "言葉" in CP932.
const std::string kKotoba = "\x8c\xbe\x97\x74";

INSTANTIATE_TEST_SUITE_P(
    Lines, Keyword1SpanTest,
    testing::Values(
        SpanCase{"numbered line", "      4 | abcdeword tail\r\n", 0, 6, {"word"}, ByteSpan{15, 4}},
        SpanCase{"no prefix", "abcdeword tail\r\n", 1, 6, {"word"}, ByteSpan{5, 4}},
        SpanCase{"a ' | ' in the text of a line without prefix", "a | bword\r\n", 1, 6,
                 {"word"}, ByteSpan{5, 4}},
        SpanCase{"tag and number", "C:\\A.TXT:0000012 | xyz" + kKotoba + "de\r\n", 10, 4,
                 {kKotoba}, ByteSpan{22, 4}},
        SpanCase{"case folded, as the search found it", "      1 | abcdeWORD\r\n", 0, 6,
                 {"word"}, ByteSpan{15, 4}},
        SpanCase{"the longest word of a group", "      1 | abcdegoes on\r\n", 0, 6,
                 {"go", "goes", "went"}, ByteSpan{15, 4}},
        SpanCase{"no word at the column", "      1 | abcdeother\r\n", 0, 6, {"word"},
                 std::nullopt},
        SpanCase{"separator line", "-----[ C:\\WORD\\A.TXT ]-----\r\n", 0, 3, {"WORD"},
                 std::nullopt},
        SpanCase{"line shorter than the column", "      1 | ab\r\n", 0, 6, {"word"},
                 std::nullopt},
        SpanCase{"no words", "      1 | abcdeword\r\n", 0, 6, {}, std::nullopt},
        SpanCase{"no column", "      1 | word\r\n", 0, 0, {"word"}, std::nullopt}));

TEST(Keyword1Marker, ADefaultMarkerMarksNothing) {
  const Keyword1Marker none;
  EXPECT_FALSE(none.marksAnything());
  EXPECT_EQ(none.span("      1 | abcdeword\r\n"), std::nullopt);
  const Keyword1Marker marker(0, 6, {"word"});
  EXPECT_TRUE(marker.marksAnything());
  EXPECT_EQ(marker.span("      1 | abcdeword\r\n"), (ByteSpan{15, 4}));
}

// The last argument turns the words into patterns. A match must begin exactly at the column: in
// "abcde colour" a blank stands there, so nothing is marked.
TEST(Keyword1Marker, APatternKeywordIsTheMatchAtTheColumn) {
  const Keyword1Marker marker(0, 6, {"col(ou|o)r", "w.rd"}, true);
  const std::pair<const char*, std::optional<ByteSpan>> cases[] = {
      {"      1 | abcdecolour tail\r\n", ByteSpan{15, 6}},
      {"      1 | abcdeCOLOR\r\n", ByteSpan{15, 5}},  // folded, as the search found it
      {"      1 | abcdeword\r\n", ByteSpan{15, 4}},
      // A match further on is not keyword 1, nor is a pattern's text.
      {"      1 | abcde colour\r\n", std::nullopt},
      {"      1 | abcdecol(ou|o)r\r\n", std::nullopt},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(marker.span(line), expected);
  }
  // 言 then 葉 or 語: the column is on a character, one match two of them.
  const Keyword1Marker kanji(1, 3, {"\x8c\xbe[\x97\x74\x8c\xea]"}, true);
  // Two characters of two bytes each make length 4. A class read byte by byte would take only one
  // byte after the first character and give 3.
  EXPECT_EQ(kanji.span("ab" + kKotoba + "\r\n"), (ByteSpan{2, 4}));
}

}  // namespace
}  // namespace mzrw::document
