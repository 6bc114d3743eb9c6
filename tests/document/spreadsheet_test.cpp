/*
 * Checks the conversion of concordance lines into spreadsheet rows of eleven word columns: five
 * words before the keyword, the keyword, and five after it. Most tests hand lines straight to
 * convertLinesToSpreadsheet and compare complete rows, with tables of cases for the output modes
 * and for the information column. Another test compares the batched, threaded row maker with that
 * function's result. The last two go through a document, where the shown set is the source and the
 * spreadsheet set is replaced, or left alone on refusal.
 */
#include "document/spreadsheet.h"

#include "document/mzrw_doc.h"
#include "document/row_batches.h"
#include "settings/profile.h"
#include "support/line_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;

// Text part "a b KW c": keyword 1 at column 5, two words before it, one after.
constexpr int kColumn = 5;
// The keyword column counts from 1 in this text alone, so any prefix put before it leaves kColumn
// unchanged: "a b " takes columns 1 to 4 and KW starts at 5.
const std::string kText = "a b KW c\r\n";

struct ModeCase {
  SpreadsheetMode mode;
  const char* row;
};

class SpreadsheetRowFormat : public testing::TestWithParam<ModeCase> {};

// With two words before KW and one after it, the row has three empty columns, a, b, KW, c and four
// empty columns. The modes differ in the separator and in the quotes: one leading quote, two
// leading and one closing, none, or one on each side. An empty column still gets the quotes of its
// mode.
TEST_P(SpreadsheetRowFormat, WritesElevenColumnsWithEmptyMissingWords) {
  const Lines rows = convertLinesToSpreadsheet(Lines{"     12 | " + kText},
                                               GetParam().mode, kColumn, 0,
                                               false, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, SpreadsheetRowFormat,
    testing::Values(
        ModeCase{SpreadsheetMode::TabQuoted,
                 "\"\t\"\t\"\t\"a\t\"b\t\"KW\t\"c\t\"\t\"\t\"\t\"\r\n"},
        ModeCase{SpreadsheetMode::CommaQuoted,
                 "\",\",\",\"a,\"b,\"KW,\"c,\",\",\",\"\r\n"},
        ModeCase{SpreadsheetMode::CommaDoubleQuoted,
                 R"(""",""",""",""a",""b",""KW",""c",""",""",""",""")"
                 "\r\n"},
        ModeCase{SpreadsheetMode::Tab, "\t\t\ta\tb\tKW\tc\t\t\t\t\r\n"},
        ModeCase{SpreadsheetMode::CommaEnclosed,
                 R"("","","","a","b","KW","c","","","","")"
                 "\r\n"}));

// The five columns before the keyword are all empty, hence five tabs. Six words follow it but
// there is room for five, so "six" is dropped.
TEST(Spreadsheet, KeywordAsFirstWordGivesFiveLeadingTabsInPlainTabMode) {
  const Lines rows = convertLinesToSpreadsheet(
      Lines{"      1 | KW one two three four five six\r\n"}, SpreadsheetMode::Tab,
      1, 0, false, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "\t\t\t\t\tKW\tone\ttwo\tthree\tfour\tfive\r\n");
}

// KW starts at column 7: x is 1, the word 1"2 covers 3 to 5, and blanks fill 2 and 6. Prefix
// format 1 means the line starts with its text.
TEST(Spreadsheet, QuoteInsideAWordIsNotDoubled) {
  // A quote between digits belongs to the word.
  const Lines rows = convertLinesToSpreadsheet(
      Lines{"x 1\"2 KW\r\n"}, SpreadsheetMode::CommaEnclosed, 7, 1, false, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], R"("","","","x","1"2","KW","","","","","")"
                     "\r\n");
}

// Valid numbers run from 0 to 4; the values just outside on both sides fall back to the first
// mode.
TEST(Spreadsheet, OutOfRangeModeIsReadAsTabQuoted) {
  EXPECT_EQ(spreadsheetModeFromInt(5), SpreadsheetMode::TabQuoted);
  EXPECT_EQ(spreadsheetModeFromInt(-1), SpreadsheetMode::TabQuoted);
  EXPECT_EQ(spreadsheetModeFromInt(4), SpreadsheetMode::CommaEnclosed);
}

// The information column before the words, for one prefix format and the
// lines of one set.
struct InfoCase {
  // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
  // accepts there, without blanks or hyphens.
  const char* name;
  int prefixFormat;
  Lines lines;
  SpreadsheetMode mode;
  // Holds the separator after the column too, so it can be put directly before a plain row.
  std::vector<std::string> infoColumns;  // one per row
};

class SpreadsheetInfoColumn : public testing::TestWithParam<InfoCase> {};

// Converts the same lines with and without the information column and expects the difference to be
// exactly that column. The layout of the words is thus left to the mode tests above.
TEST_P(SpreadsheetInfoColumn, PrecedesTheWordsOfEveryRow) {
  const InfoCase& c = GetParam();
  const Lines rows = convertLinesToSpreadsheet(c.lines, c.mode, kColumn,
                                               c.prefixFormat, true, nullptr);
  const Lines plain = convertLinesToSpreadsheet(c.lines, c.mode, kColumn,
                                                c.prefixFormat, false, nullptr);
  ASSERT_EQ(rows.size(), c.infoColumns.size());
  ASSERT_EQ(plain.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i], c.infoColumns[i] + plain[i]) << "row " << i;
}

// The column is the file, a colon and the line number without its padding, as far as the prefix
// gives them. A tag in the prefix names the file, even after a separator; without a tag the last
// separator does. In format 0, "      3 | " after the separator for C:\A.TXT gives C:\A.TXT:3, and
// with no separator before it "     12 | " gives :12.
INSTANTIATE_TEST_SUITE_P(
    PrefixFormats, SpreadsheetInfoColumn,
    testing::Values(
        InfoCase{"TagFillingItsFieldWithLineNumber", 10,
                 {"abc.txt:     12 | " + kText}, SpreadsheetMode::TabQuoted,
                 {"\"abc.txt:12\t"}},
        InfoCase{"TagAndLineNumberUnquotedInPlainTabMode", 10,
                 {"abc.txt:     12 | " + kText}, SpreadsheetMode::Tab,
                 {"abc.txt:12\t"}},
        InfoCase{"TagAndLineNumberEnclosedInCommaMode", 10,
                 {"abc.txt:     12 | " + kText},
                 SpreadsheetMode::CommaEnclosed, {"\"abc.txt:12\","}},
        InfoCase{"TagAndLineNumberDoubleQuotedCommaMode", 10,
                 {"abc.txt:     12 | " + kText},
                 SpreadsheetMode::CommaDoubleQuoted, {"\"abc.txt:12\","}},
        InfoCase{"RightAlignedTagKeepsItsLeadingBlanks", 10,
                 {"  a.txt:      3 | " + kText}, SpreadsheetMode::CommaQuoted,
                 {"\"  a.txt:3,"}},
        InfoCase{"NoPrefixTakesTheFileOfTheLastSeparator", 1,
                 {kText, "-----[ C:\\A.TXT ]-----\r\n", kText,
                  "-----[ C:\\B.TXT ]-----\r\n", kText},
                 SpreadsheetMode::TabQuoted,
                 {"\"\t", "\"C:\\A.TXT\t", "\"C:\\B.TXT\t"}},
        InfoCase{"NoPrefixBeforeAnySeparatorInPlainTabMode", 1, {kText},
                 SpreadsheetMode::Tab, {"\t"}},
        InfoCase{"LineNumberOnlyWithoutSeparators", 0,
                 {"     12 | " + kText}, SpreadsheetMode::TabQuoted,
                 {"\":12\t"}},
        InfoCase{"LineNumberOnlyUnquotedInPlainTabMode", 0,
                 {"     12 | " + kText}, SpreadsheetMode::Tab, {":12\t"}},
        InfoCase{"LineNumberAfterASeparator", 0,
                 {"-----[ C:\\A.TXT ]-----\r\n", "      3 | " + kText,
                  "   1234 | " + kText},
                 SpreadsheetMode::CommaEnclosed,
                 {"\"C:\\A.TXT:3\",", "\"C:\\A.TXT:1234\","}},
        InfoCase{"TagWithoutLineNumber", 11,
                 {"-----[ C:\\A.TXT ]-----\r\n", "  a.txt | " + kText},
                 SpreadsheetMode::TabQuoted, {"\"  a.txt\t"}},
        InfoCase{"CompilerStyleTag", 20,
                 {"LONGNAME.TXT(     5) | " + kText, "A(123456) | " + kText},
                 SpreadsheetMode::CommaQuoted,
                 {"\"LONGNAME.TXT:5,", "\"A:123456,"}}),
    [](const testing::TestParamInfo<InfoCase>& info) {
      return std::string(info.param.name);
    });

// Covers separators at the start, two in a row and one at the end; the single text line is the
// only row.
TEST(Spreadsheet, SeparatorLinesNeverGiveRows) {
  const Lines rows = convertLinesToSpreadsheet(
      Lines{"-----[ A ]-----\r\n", "-----[ B ]-----\r\n", "      1 | " + kText,
       "-----[ C ]-----\r\n"},
      SpreadsheetMode::Tab, kColumn, 0, false, nullptr);
  ASSERT_EQ(rows.size(), 1u);
}

// Column 11 is where KW starts in "one | two KW three". The bar inside the text is not a word
// either, so one and two stand next to each other in the row.
TEST(Spreadsheet, LinesWithoutPrefixGiveTheSameWordsAsWithPrefix) {
  const std::string text = "one | two KW three\r\n";
  const Lines withPrefix = convertLinesToSpreadsheet(
      Lines{"      7 | " + text}, SpreadsheetMode::TabQuoted, 11, 0, false, nullptr);
  // A " | " inside the text of a line without prefix is no marker.
  const Lines without = convertLinesToSpreadsheet(
      Lines{text}, SpreadsheetMode::TabQuoted, 11, 1, false, nullptr);
  EXPECT_EQ(withPrefix, without);
  ASSERT_EQ(without.size(), 1u);
  EXPECT_EQ(without[0],
            "\"\t\"\t\"\t\"one\t\"two\t\"KW\t\"three\t\"\t\"\t\"\t\"\r\n");
}

// Lines of several files in three prefix formats, long enough for several
// parts and batches, with separators on both sides of part boundaries: the
// rows come out as one thread makes them, in order, on any thread count.
TEST(SpreadsheetRowBatches, GiveTheRowsOfOneThreadOnAnyNumberOfThreads) {
  constexpr std::size_t kPart = RowBatches<SpreadsheetLineRows>::kPartLines;
  // Not a multiple of the part size, so the last part is a short one.
  constexpr std::size_t kLines = 3 * kPart + 77;
  for (const int prefixFormat : {0, 1, 10}) {
    Lines lines;
    for (std::size_t i = 0; i < kLines; ++i) {
      // Besides every 5000th line, separators stand on the first line of the second part and on
      // its last line. Rows at the start of the third part therefore need a file name found in the
      // part before, which a thread working on its own part alone would not have.
      if (i % 5000 == 0 || i == kPart || i == 2 * kPart - 1) {
        lines.push_back("-----[ C:\\F" + std::to_string(i) + ".TXT ]-----\r\n");
        continue;
      }
      std::string number = std::to_string(i);
      // Pads the number to the seven places of the prefix. The subtraction is unsigned, so kLines
      // must stay below ten million.
      number.insert(0, 7 - number.size(), ' ');
      const std::string prefix = prefixFormat == 0    ? number + " | "
                                 : prefixFormat == 10 ? "T" + std::to_string(i % 9) +
                                                            ".TXT:" + number + " | "
                                                      : "";
      // The changing last word tells neighbouring rows apart even in format 1, where no line
      // number does; otherwise swapped rows could pass unnoticed.
      lines.push_back(prefix + "a b KW c" + std::to_string(i % 13) + "\r\n");
    }
    const Lines expected = convertLinesToSpreadsheet(lines, SpreadsheetMode::CommaEnclosed,
                                                     kColumn, prefixFormat, true, nullptr);
    std::string whole;
    std::string marked;
    for (const std::string& row : expected) {
      whole += row;
      // What the callback below should give: the same rows, with one mark before each.
      marked += "<" + row;
    }
    for (const unsigned threads : {1u, 2u, 3u, 8u}) {
      const SpreadsheetRowMaker maker(SpreadsheetMode::CommaEnclosed, kColumn, prefixFormat,
                                      true);
      SpreadsheetLineRows plainRows(lines, maker);
      // The callback writes the row itself. A row that bypassed it, or went through it twice,
      // would change the number of marks.
      SpreadsheetLineRows throughRows(lines, maker, [](std::string& out, std::string_view row) {
        out += '<';
        out += row;
      });
      RowBatches<SpreadsheetLineRows> plain(plainRows, lines.size(), threads);
      RowBatches<SpreadsheetLineRows> through(throughRows, lines.size(), threads);
      std::string rows;
      std::string passed;
      // Batches are appended in index order, and append adds to the string, so the result is the
      // whole output whichever thread made a batch.
      for (std::size_t b = 0; b < plain.size(); ++b) plain.append(rows, b);
      for (std::size_t b = 0; b < through.size(); ++b) through.append(passed, b);
      EXPECT_EQ(rows, whole) << prefixFormat << " on " << threads;
      EXPECT_EQ(passed, marked) << prefixFormat << " on " << threads;
    }
  }
}

TEST(Spreadsheet, DocumentConversionReplacesTheSetAndShowsIt) {
  settings::Profile profile;
  // The information column is switched on by the profile here, not by an argument, and gives the
  // A:2 in the row.
  profile.WriteProfileInt("SpreadSheet", "TagInfo", 1);
  CMzrwDoc doc;
  doc.AddSortedLine("-----[ A ]-----\r\n");
  doc.AddSortedLine("      2 | " + kText);
  doc.AddSpreadsheetLine("old row\r\n");
  doc.SetCurrentKind(ResultKind::Sorted);

  ASSERT_TRUE(ConvertToSpreadsheet(doc, SpreadsheetMode::Tab, kColumn, 0,
                                   profile, nullptr));
  // One row from two sorted lines, as the separator only lends its file name; the old row is gone.
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Spreadsheet)),
            Lines{"A:2\t\t\t\ta\tb\tKW\tc\t\t\t\t\r\n"});
  EXPECT_EQ(doc.currentKind(), ResultKind::Spreadsheet);
  EXPECT_TRUE(doc.isModified());
}

TEST(Spreadsheet, DocumentConversionRefusesSetsThatAreNoConcordance) {
  const settings::Profile profile;
  CMzrwDoc doc;
  doc.AddColloqLine("a 3\r\n");
  doc.AddSpreadsheetLine("old row\r\n");
  doc.SetCurrentKind(ResultKind::Colloq);
  // The shown set decides: collocation counts have no keyword to line up on. The refusal must come
  // before anything is cleared, so the old row and the shown set both stay.
  EXPECT_FALSE(ConvertToSpreadsheet(doc, SpreadsheetMode::Tab, kColumn, 0,
                                    profile, nullptr));
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Spreadsheet)), Lines{"old row\r\n"});
  EXPECT_EQ(doc.currentKind(), ResultKind::Colloq);
}

}  // namespace
}  // namespace mzrw::document
