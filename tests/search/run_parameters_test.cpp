/*
 * Pins down how deriveRunParameters turns search options, two keywords and a list of target paths
 * into the column of keyword one, the prefix format and widths, the boundary modes and the search
 * range. Larger case tables feed parameterised tests, smaller ones are looped over inside a test.
 * SearchOptions is built afresh for each call, so fields a case leaves alone keep their defaults.
 * The text helpers leadingNumber16 and fileNamePart are checked directly.
 */
#include "search/run_parameters.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/search_options.h"

namespace mzrw::search {
namespace {

struct ColumnCase {
  // Becomes part of the test name, so it must be unique in its table and hold only letters, digits
  // or underscores.
  const char* name;
  const char* Xsize;
  // 0 reserves ten columns for line numbers, 1 leaves them out.
  int LineNumber;
  const char* Offset;
  int OffsetLeft;
  const char* keyword1;
  int textWidth;
  int column;
};

class KeywordColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(KeywordColumn, CentresKeywordOneWithinTheOutputWidth) {
  const ColumnCase& c = GetParam();
  SearchOptions o;
  o.Xsize = c.Xsize;
  o.LineNumber = c.LineNumber;
  o.Offset = c.Offset;
  o.OffsetLeft = c.OffsetLeft;
  o.OffsetRight = c.OffsetLeft == 1 ? 0 : 1;
  // Without paths the prefix takes 10 + 1 columns with line numbers and 3 without, so a width of
  // 80 leaves 69 or 77.
  const RunParameters p = deriveRunParameters(o, c.keyword1, "", {});
  EXPECT_EQ(p.textWidth, c.textWidth);
  // The expected column is (textWidth - keyword bytes - 1) / 2 + 1 plus the signed offset: (77 - 3
  // - 1) / 2 + 1 = 37 for "abc". A result past the output width less the keyword bytes is pulled
  // back to it, so 33 + 50 = 83 becomes 80 - 3 = 77, and one below 1 becomes 1.
  EXPECT_EQ(p.kw1Column, c.column);
}

const ColumnCase kColumnCases[] = {
    {"NoLineNumbers", "80", 1, "0", 0, "abc", 77, 37},
    {"OffsetRightPastTheEdgeIsPulledBack", "80", 0, "50", 0, "abc", 69, 77},
    {"OffsetLeftBeforeTheStartBecomesOne", "80", 0, "50", 1, "abc", 69, 1},
    {"EvenRemainderRoundsDown", "80", 1, "0", 0, "ab", 77, 38},
    {"DoubleByteKeywordCountsBytes", "80", 1, "0", 0, "\x8c\xea\x8c\xea", 77,
     37},
    // (-1 - 3 - 1) / 2 truncates to -2, not -3.
    {"NegativeHalfTruncatesTowardZero", "10", 0, "3", 0, "abc", -1, 2},
    {"WidthTextWithBlanksAndSign", "  +80cols", 1, "0", 0, "abc", 77, 37},
    {"WidthThatIsNoNumberCountsAsZero", "wide", 1, "0", 0, "abc", -3, 1},
    {"NegativeOffsetTextMovesLeft", "80", 1, "-10", 0, "abc", 77, 27},
    {"NegativeOffsetTextLeftMovesRight", "80", 1, "-10", 1, "abc", 77, 47},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeywordColumn, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return info.param.name; });

TEST(RunParameters, ReadsWidthIgnoredColumnsAndOffsetAsNumbers) {
  SearchOptions o;
  o.Xsize = "100";
  o.IgnoreKeta = " 6";
  o.Offset = "4x";
  o.OffsetLeft = 1;
  o.OffsetRight = 0;
  const RunParameters p = deriveRunParameters(o, "\x82\xa0", "of", {});
  EXPECT_EQ(p.outputWidth, 100);
  EXPECT_EQ(p.ignoredColumns, 6);
  // The leading 4 is read, the x is dropped and OffsetLeft makes the result negative.
  EXPECT_EQ(p.offset, -4);
  EXPECT_EQ(p.kw1Length, 2);
  EXPECT_EQ(p.kw2Length, 2);
}

// Larger values wrap modulo 65536, so 65616 gives 65616 - 65536 = 80 and 32768 turns negative.
// Text that does not start with a number gives 0.
TEST(RunParameters, NumbersAreSixteenBitValues) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{"12abc", 12},   {" \t-7", -7}, {"x1", 0},
                        {"", 0},         {"32767", 32767},
                        {"32768", -32768}, {"65616", 80}};
  for (const Case& c : cases) EXPECT_EQ(leadingNumber16(c.text), c.value) << c.text;
}

// Looking for the last 0x5C byte alone would cut a double-byte character in two. With no separator
// the name starts after the drive colon, or is the whole text if there is none; a trailing
// backslash leaves an empty name.
TEST(RunParameters, FileNamePartFollowsTheLastBackslashOfACharacterWalk) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\TEXT\\A.TXT", "A.TXT"},
      {"A.TXT", "A.TXT"},
      {"C:A.TXT", "A.TXT"},
      // Only the drive colon is special: a Linux name may hold ':'.
      {"D:\\X:Y.TXT", "X:Y.TXT"},
      {"D:\\DIR\\A:B:C.TXT", "A:B:C.TXT"},
      {"D:X:Y.TXT", "X:Y.TXT"},
      {"C:\\TEXT\\", ""},
      // 0x95 0x5C is one character; its second byte is no separator.
      {"C:\\\x95\x5C.TXT", "\x95\x5C.TXT"},
      {"\x95\x5C\x95\x5C", "\x95\x5C\x95\x5C"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
}

struct TagCase {
  const char* name;
  int LineNumber, TagAsIs, TagFName, TagForm;
  int prefixFormat, numberWidth, tagWidth;
};

class Prefix : public ::testing::TestWithParam<TagCase> {};

TEST_P(Prefix, FormatAndWidthsFollowTagAndLineNumberChoices) {
  const TagCase& c = GetParam();
  // The longest path is not the one with the longest file-name part; the
  // longest name hides a 0x5C second byte.
  const std::vector<std::string> paths = {
      "C:\\A\\VERY\\DEEP\\FOLDER\\A.TXT",           // 27 bytes
      "C:\\T\\\x95\x5C" "ABCDEFGHIJKLMN.TXT",        // name: 20 bytes
  };
  SearchOptions o;
  o.LineNumber = c.LineNumber;
  o.TagAsIs = c.TagAsIs;
  o.TagFName = c.TagFName;
  o.TagForm = c.TagForm;
  const RunParameters p = deriveRunParameters(o, "abc", "", paths);
  // Without a tag the format is 0 or 1 and with one 10 or 11, the odd values having no line
  // numbers. In these cases 20 appears only when TagFName, TagForm and line numbers come together.
  EXPECT_EQ(p.prefixFormat, c.prefixFormat);
  EXPECT_EQ(p.numberWidth, c.numberWidth);
  // The width is the longest tag plus 1 with line numbers or 3 without: 27 + 1 = 28 for paths, 20
  // + 3 = 23 for names. Splitting at the hidden 0x5C byte would cut the name to 18 bytes.
  EXPECT_EQ(p.tagWidth, c.tagWidth);
  EXPECT_EQ(p.textWidth, 80 - c.numberWidth - c.tagWidth);
}

// Columns: LineNumber TagAsIs TagFName TagForm | format numberWidth tagWidth.
const TagCase kTagCases[] = {
    {"LineNumbersOnly", 0, 0, 0, 0, 0, 10, 1},
    {"Nothing", 1, 0, 0, 0, 1, 0, 3},
    {"TagCompilerFormWithoutTagIsIgnored", 0, 0, 0, 1, 0, 10, 1},
    {"PathAndLineNumber", 0, 1, 0, 0, 10, 10, 28},
    {"PathOnly", 1, 1, 0, 0, 11, 0, 30},
    {"FileNameAndLineNumber", 0, 0, 1, 0, 10, 10, 21},
    {"FileNameOnly", 1, 0, 1, 0, 11, 0, 23},
    {"CompilerForm", 0, 0, 1, 1, 20, 10, 21},
    {"CompilerFormNeedsLineNumbers", 1, 0, 1, 1, 11, 0, 23},
    {"PathWinsOverFileName", 0, 1, 1, 0, 10, 10, 28},
};

INSTANTIATE_TEST_SUITE_P(Cases, Prefix, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return info.param.name; });

TEST(RunParameters, TagWidthOfNoTargetsIsOnlyTheFrame) {
  SearchOptions o;
  o.TagAsIs = 1;
  EXPECT_EQ(deriveRunParameters(o, "a", "", {}).tagWidth, 1);
}

// Both, front and back set a base of 1, 2 or 3, the last one set winning. The apostrophe adds 10
// and the hyphen 20, so back with both of them gives 3 + 10 + 20 = 33.
TEST(RunParameters, BoundaryModesLaterRulesWinThenApostropheAndHyphenAdd) {
  struct Case {
    int both, front, back, apo, hyph;
    int mode;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},  {1, 0, 0, 0, 0, 1},  {0, 1, 0, 0, 0, 2},
      {0, 0, 1, 0, 0, 3},  {1, 1, 0, 0, 0, 2},  {1, 1, 1, 0, 0, 3},
      {0, 0, 0, 1, 0, 10}, {0, 0, 0, 0, 1, 20}, {1, 0, 0, 1, 0, 11},
      {0, 0, 1, 1, 1, 33}, {0, 1, 0, 0, 1, 22},
  };
  for (const Case& c : cases) {
    SearchOptions one;
    one.KW1Both = c.both;
    one.KW1Mae = c.front;
    one.KW1Ato = c.back;
    one.KW1Apo = c.apo;
    one.KW1Hyph = c.hyph;
    one.KW1Alnum = 1;  // takes no part
    const RunParameters p1 = deriveRunParameters(one, "a", "b", {});
    EXPECT_EQ(p1.kw1BoundaryMode, c.mode);
    // Options of one keyword must not leak into the mode of the other; the second half repeats the
    // check with the roles swapped.
    EXPECT_EQ(p1.kw2BoundaryMode, 0);

    SearchOptions two;
    two.KW2Both = c.both;
    two.KW2Mae = c.front;
    two.KW2Ato = c.back;
    two.KW2Apo = c.apo;
    two.KW2Hyph = c.hyph;
    const RunParameters p2 = deriveRunParameters(two, "a", "b", {});
    EXPECT_EQ(p2.kw2BoundaryMode, c.mode);
    EXPECT_EQ(p2.kw1BoundaryMode, 0);
  }
}

struct RangeCase {
  const char* name;
  const char* keyword2;
  int Mae, Bummatsu, NotSearch;
  RangeDirection direction;
  bool sentence, notFlag;
  // Reversed by whole characters when the direction is Before, so the second byte of a double-byte
  // character never comes ahead of its first.
  const char* keyword2Copy;
};

class Range : public ::testing::TestWithParam<RangeCase> {};

// An empty keyword two gives direction None whatever Mae says, while sentence still follows
// Bummatsu and notFlag follows NotSearch.
TEST_P(Range, DirectionSentenceAndNotAreIndependent) {
  const RangeCase& c = GetParam();
  SearchOptions o;
  o.Mae = c.Mae;
  o.Bummatsu = c.Bummatsu;
  o.NotSearch = c.NotSearch;
  o.AndSearch = c.NotSearch == 1 ? 0 : 1;
  const RunParameters p = deriveRunParameters(o, "kw", c.keyword2, {});
  EXPECT_EQ(p.range.direction, c.direction);
  EXPECT_EQ(p.range.sentence, c.sentence);
  EXPECT_EQ(p.range.notFlag, c.notFlag);
  EXPECT_EQ(p.keyword2, c.keyword2Copy);
}

// The expected text "\x83\x41" "a" is split in two because a hex escape takes in every hex digit
// after it, and a is one.
const RangeCase kRangeCases[] = {
    {"EmptyKeywordTwoHasNoDirection", "", 1, 1, 1, RangeDirection::None,
     true, true, ""},
    {"EmptyKeywordTwoAfterIsNoneToo", "", 0, 0, 0, RangeDirection::None,
     false, false, ""},
    {"AfterByDefault", "ab", 0, 0, 0, RangeDirection::After, false, false,
     "ab"},
    {"BeforeReversesTheCopy", "ab", 1, 0, 0, RangeDirection::Before, false,
     false, "ba"},
    {"BeforeKeepsDoubleByteCharactersWhole", "a\x83\x41", 1, 1, 1,
     RangeDirection::Before, true, true, "\x83\x41" "a"},
    {"NotLeavesDirectionAndSentenceAlone", "x", 0, 1, 1,
     RangeDirection::After, true, true, "x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Range, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(RunParameters, ColumnPulledBackFromTheEdgeNeverFallsBelowOne) {
  struct Case {
    const char* Xsize;
    const char* Offset;
    const char* keyword1;
  };
  const Case cases[] = {
      {"-1", "20", "ab"},      // negative width
      {"5", "12", "abcdefgh"},  // keyword wider than the output
      {"0", "1", "a"},
  };
  for (const Case& c : cases) {
    SearchOptions o;
    o.Xsize = c.Xsize;
    o.Offset = c.Offset;
    const RunParameters p = deriveRunParameters(o, c.keyword1, "", {});
    // The width less the keyword can itself lie below 1, as in 5 - 8 = -3, so the lower bound has
    // to hold after the pull-back as well.
    EXPECT_EQ(p.kw1Column, 1) << c.Xsize << " " << c.Offset << " " << c.keyword1;
  }
}

}  // namespace
}  // namespace mzrw::search
