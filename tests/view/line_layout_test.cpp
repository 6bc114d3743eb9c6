/*
 * Checks how layoutLine turns the bytes of one result line into cells with screen columns and into
 * runs of normal and highlighted text. The tests go through lay and then either compare the
 * picture of the runs that describe draws or look at single cells. In ordinary lines ESC bytes
 * switch the highlight; in spreadsheet lines tabs jump to tab stops and ESC has no such meaning. A
 * cell's index counts characters and its column counts screen widths, so the two part after a
 * double-byte character or a tab.
 */
#include "view/line_layout.h"

#include <gtest/gtest.h>

namespace mzrw::view {
namespace {

// The run texts of a layout, highlighted ones in brackets, as ASCII.
std::string describe(const LineLayout& layout) {
  std::string out;
  for (const LineRun& run : layout.runs) {
    if (!out.empty()) out += '|';
    if (run.highlight) out += '[';
    for (std::size_t i = run.firstCell; i < run.firstCell + run.cellCount; ++i) {
      const ScreenCell& cell = layout.cells[i];
      // The replaced flag is asked first, so such a cell shows as # whatever its ch holds. Other
      // characters are cut to one char, which is why expectations can only be written in ASCII.
      out += cell.replaced ? '#' : cell.tab ? '>' : static_cast<char>(cell.ch);
    }
    if (run.highlight) out += ']';
  }
  return out;
}

// The column limit of 10000 lies far beyond the lines passed in here, so it cuts none of them.
LineLayout lay(std::string_view line, bool spreadsheet = false, int tabs = 8) {
  LineLayout layout;
  layoutLine(line, spreadsheet, tabs, 10000, layout);
  return layout;
}

struct PieceCase {
  const char* line;
  const char* pieces;
};

class EscPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(EscPieces, PiecesBetweenEscBytesAlternateStartingWithNormal) {
  EXPECT_EQ(describe(lay(GetParam().line)), GetParam().pieces);
}

// Some literals are split after \x1b because a hex digit follows: "\x1bdef" would be read as one
// long hex escape. A line that begins with ESC gives [KW] alone, with no empty run before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, EscPieces,
    ::testing::Values(PieceCase{"abc\x1bKW\x1b" "def\r\n", "abc|[KW]|def"},
                      PieceCase{"abc\x1bKW to the end\r\n", "abc|[KW to the end]"},
                      PieceCase{"plain\r\n", "plain"},
                      PieceCase{"\x1bKW\x1b\r\n", "[KW]"},
                      PieceCase{"a\x1b" "b\x1b" "c\x1b" "d\r\n", "a|[b]|c|[d]"},
                      PieceCase{"no line end", "no line end"}));

TEST(LineLayout, EscBytesTakeNoColumn) {
  const LineLayout layout = lay("ab\x1bKW\x1b" "c\r\n");
  ASSERT_EQ(layout.cells.size(), 5u);
  EXPECT_EQ(layout.cells[2].column, 2u);
  EXPECT_EQ(layout.cells[4].column, 4u);
}

TEST(LineLayout, ADoubleByteCharacterTakesTwoColumns) {
  // "あa" then the keyword: the keyword starts at column 3.
  const LineLayout layout = lay("\x82\xa0" "a\x1bKW\x1b\r\n");
  ASSERT_EQ(layout.cells.size(), 4u);
  EXPECT_EQ(layout.cells[0].ch, u'\u3042');
  EXPECT_EQ(layout.cells[0].columns, 2u);
  EXPECT_EQ(layout.cells[1].column, 2u);
  EXPECT_EQ(layout.cells[2].column, 3u);
}

struct StandInCase {
  const char* name;
  std::string bytes;
  std::uint16_t columns;
};

class StandIns : public ::testing::TestWithParam<StandInCase> {};

TEST_P(StandIns, BytesWithoutUnicodeFormKeepTheirColumns) {
  const StandInCase& c = GetParam();
  // The x added after the bytes shows where the next cell starts: at column 2 after a two-byte
  // code, at column 1 after a single byte.
  const LineLayout layout = lay(c.bytes + "x");
  ASSERT_EQ(layout.cells.size(), 2u) << c.name;
  EXPECT_TRUE(layout.cells[0].replaced) << c.name;
  EXPECT_EQ(layout.cells[0].columns, c.columns) << c.name;
  EXPECT_EQ(layout.cells[1].column, c.columns) << c.name;
  EXPECT_EQ(layout.cells[1].ch, u'x') << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, StandIns,
    ::testing::Values(StandInCase{"user-defined area", "\xf0\x40", 2},
                      StandInCase{"invalid trail byte", std::string("\x81\x20", 2), 2},
                      StandInCase{"unassigned code", "\x85\x40", 2},
                      StandInCase{"byte 0xFD", "\xfd", 1},
                      StandInCase{"byte 0xA0", "\xa0", 1}));

// The lead byte must not pair with the CR after it: a, b and the replaced byte make three cells.
TEST(LineLayout, ALoneLeadByteAtTheEndIsOneColumnStandIn) {
  const LineLayout layout = lay("ab\x81\r\n");
  ASSERT_EQ(layout.cells.size(), 3u);
  EXPECT_TRUE(layout.cells[2].replaced);
  EXPECT_EQ(layout.cells[2].columns, 1u);
}

TEST(LineLayout, HalfWidthKatakanaIsOneColumn) {
  const LineLayout layout = lay("\xb1\xb2");
  ASSERT_EQ(layout.cells.size(), 2u);
  EXPECT_EQ(layout.cells[0].ch, u'\uFF71');
  EXPECT_EQ(layout.cells[1].column, 1u);
}

TEST(SpreadsheetLayout, TabsMoveToTheNextMultipleOfTheTabWidth) {
  // The tab after a runs from column 1 to 15, bcd fills 15 to 17, the next tab runs from 18 to 30
  // and the last from 30 to 45. A tab that already stands on a stop still moves on a full width.
  const LineLayout layout = lay("a\tbcd\t\te\r\n", true, 15);
  EXPECT_EQ(describe(layout), "a>bcd>>e");
  ASSERT_EQ(layout.cells.size(), 8u);
  EXPECT_EQ(layout.cells[2].column, 15u);
  EXPECT_EQ(layout.cells[6].column, 30u);
  EXPECT_EQ(layout.cells[7].column, 45u);
  EXPECT_EQ(nextTabStop(0, 15), 15u);
  EXPECT_EQ(nextTabStop(14, 15), 15u);
  EXPECT_EQ(nextTabStop(15, 15), 30u);
}

TEST(SpreadsheetLayout, EscBytesAreOrdinaryBytesThere) {
  // One run without brackets shows that the ESC neither split the line nor switched the highlight.
  const LineLayout layout = lay("a\x1b" "b\r\n", true, 15);
  EXPECT_EQ(describe(layout), "a b");
  EXPECT_EQ(layout.runs.size(), 1u);
}

TEST(LineLayout, StopsAtTheColumnAskedFor) {
  LineLayout layout;
  layoutLine(std::string(5000, 'a') + "\r\n", false, 15, 100, layout);
  EXPECT_EQ(layout.cells.size(), 100u);
}

}  // namespace
}  // namespace mzrw::view
