// Exact bytes and orders of the result-document operations, each expected
// value written out by hand: work file layout, text save parts, collocation
// report lines, sort order, spreadsheet rows, the refine frame and the
// add-on's range codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/addon_loader.h"
#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/refine.h"
#include "document/save_text.h"
#include "document/spreadsheet.h"
#include "document/work_file.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;

// Takes int because values such as 0xEF do not fit a signed char and would be rejected in a braced
// list of char. Zero bytes are kept, since nothing here relies on a terminator.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// --- Work file ---------------------------------------------------------------

// Every multi-byte field holds a value whose two bytes differ, so a swapped
// byte order or a field of the wrong width shows.
CMzrwDoc distinctiveDoc() {
  CMzrwDoc doc;
  std::string line = "a";
  doc.AddSearchLine(line);
  // 258 lines make the stored count 02 01 00 00, so the two low bytes differ.
  for (int i = 0; i < 0x0102; ++i) doc.AddSortedLine("s\r\n");
  doc.AddSpreadsheetLine("t\r\n");
  ViewStateBlock block{};
  // Entry i holds 0x0100 + i and is stored as the bytes i, 01, which gives each of the entries its
  // own pattern and shows any shift or swap.
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = static_cast<std::int16_t>(0x0100 + i);
  }
  // SetSearchInfo below takes no reserved word, so it is put in beforehand and must still be there
  // after that call.
  SavedSearchState kept;
  kept.reserved = 0xBEEF;
  doc.setSearchInfoState(kept);
  // Keyword 1 "検索" in CP932.
  doc.SetSearchInfo(0x0102, 2, "\x8c\x9f\x8d\xf5", "", block, 20);
  return doc;
}

std::string distinctiveBytes() {
  // Three 16-bit words: version 5, keyword 1 column 0x0102 and search type 2.
  std::string b = bytes({0x05, 0x00, 0x02, 0x01, 0x02, 0x00});
  for (int i = 0; i < 27; ++i) b += bytes({i, 0x01});
  b += bytes({4, 0x8c, 0x9f, 0x8d, 0xf5});  // keyword 1
  b += bytes({0});                          // keyword 2, empty
  b += bytes({0xEF, 0xBE});                 // reserved
  b += bytes({20, 0});                      // prefix format
  // AddSearchLine was given "a" alone; the stored line has CR LF added and therefore length 3.
  b += bytes({1, 0, 0, 0, 3}) + "a\r\n";    // SearchResult
  b += bytes({0, 0, 0, 0});                 // Extracted
  // The 32-bit count 258, then 258 lines of four bytes each: the length 3 and "s\r\n".
  b += bytes({0x02, 0x01, 0, 0}) + repeat(bytes({3}) + "s\r\n", 0x0102);
  b += bytes({0, 0, 0, 0});                 // Colloq
  b += bytes({1, 0, 0, 0, 3}) + "t\r\n";    // Spreadsheet
  return b;
}

// Compares with bytes written out by hand, so a mistake that encoder and decoder share cannot
// cancel itself out, as it could in a plain round trip.
TEST(WorkFileLayout, EveryFieldIsLittleEndianInItsOrderAndWidth) {
  CMzrwDoc doc = distinctiveDoc();
  std::string out;
  ASSERT_TRUE(encodeWorkFile(doc, out).ok());
  EXPECT_EQ(out, distinctiveBytes());
}

TEST(WorkFileLayout, LoadReadsTheSameFieldsBack) {
  CMzrwDoc doc;
  ASSERT_TRUE(decodeWorkFile(distinctiveBytes(), doc).ok());
  // The expected info comes from a freshly built document, so reserved word, view block and both
  // keywords are compared together.
  EXPECT_EQ(doc.searchInfo(), distinctiveDoc().searchInfo());
  EXPECT_EQ(doc.results(ResultKind::Sorted).GetCount(), 0x0102u);
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Spreadsheet)), Lines{"t\r\n"});
  EXPECT_TRUE(doc.results(ResultKind::Extracted).IsEmpty());
  EXPECT_TRUE(doc.results(ResultKind::Colloq).IsEmpty());
}

TEST(WorkFileLayout, TheVersionIsAWholeSixteenBitWord) {
  // 0x0105 and 0x0500 both carry a byte 5 but are not version 5.
  for (const std::string& head : {bytes({0x05, 0x01}), bytes({0x00, 0x05})}) {
    std::string b = distinctiveBytes();
    // Only the first two bytes change. Everything after them stays well formed, so the refusal can
    // come from the version alone, and the document must stay empty.
    b.replace(0, 2, head);
    CMzrwDoc doc;
    const WorkFileResult result = decodeWorkFile(b, doc);
    EXPECT_EQ(result.status, WorkFileStatus::NotAWorkFile);
    EXPECT_TRUE(doc.results(ResultKind::SearchResult).IsEmpty());
  }
}

// --- Save as text ------------------------------------------------------------

// "===[ 表示結果 ]===", "===[ 検索結果 ]===", "===[ 並べ替え済結果 ]===",
// "===[ コロケーション統計 ]===" in CP932.
const std::string kShownHeader = "===[ \x95\x5c\x8e\xa6\x8c\x8b\x89\xca ]===\r\n";
const std::string kSearchHeader = "===[ \x8c\x9f\x8d\xf5\x8c\x8b\x89\xca ]===\r\n";
const std::string kSortedHeader =
    "===[ \x95\xc0\x82\xd7\x91\xd6\x82\xa6\x8d\xcf\x8c\x8b\x89\xca ]===\r\n";
const std::string kColloqHeader =
    "===[ \x83\x52\x83\x8d\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93"
    "\x93\x9d\x8c\x76 ]===\r\n";

// dispOnly writes the shown set without a header, disp writes it under the shown header, and
// saveAll writes it there and then adds the filled sets under their own headers. The options
// combine, but no part appears twice under the same header.
TEST(SaveTextParts, EachCombinationWritesItsPartsOnceInTheFixedOrder) {
  struct Case {
    const char* what;
    ResultKind shown;
    bool dispOnly;
    bool disp;
    bool saveAll;
    std::vector<ResultKind> parts;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing chosen", ResultKind::Colloq, false, false, false, {}, ""},
      {"shown set bare, then everything under headers", ResultKind::Colloq,
       true, false, true, {},
       "c\r\n" + kShownHeader + "c\r\n" + kSearchHeader + "s\r\n" +
           kSortedHeader + "o\r\n" + kColloqHeader + "c\r\n"},
      {"save all with parts chosen as well writes each part once",
       ResultKind::SearchResult, false, false, true,
       {ResultKind::Sorted, ResultKind::SearchResult},
       kShownHeader + "s\r\n" + kSearchHeader + "s\r\n" + kSortedHeader +
           "o\r\n" + kColloqHeader + "c\r\n"},
      {"an empty shown set gives no shown header", ResultKind::Extracted,
       false, true, false, {ResultKind::Sorted}, kSortedHeader + "o\r\n"},
      {"an empty shown set under DispOnly writes nothing",
       ResultKind::Spreadsheet, true, false, false, {}, ""},
      {"shown search result twice", ResultKind::SearchResult, false, true,
       false, {ResultKind::SearchResult},
       kShownHeader + "s\r\n" + kSearchHeader + "s\r\n"},
  };
  for (const Case& c : cases) {
    // Search result, sorted and collocation sets get one line each; Extracted and Spreadsheet stay
    // empty. Saving everything therefore gives no header for those two.
    CMzrwDoc doc;
    std::string line = "s";
    doc.AddSearchLine(line);
    doc.AddSortedLine("o\r\n");
    doc.AddColloqLine("c\r\n");
    doc.SetCurrentKind(c.shown);
    SaveTextOptions options;
    options.dispOnly = c.dispOnly;
    options.disp = c.disp;
    options.saveAll = c.saveAll;
    // Parts are flags indexed by kind, so the order in which a case lists them is lost. Sorted
    // before SearchResult in the list still comes out with the search result first.
    for (ResultKind k : c.parts) options.parts[static_cast<std::size_t>(k)] = true;
    EXPECT_EQ(buildTextFile(doc, options), c.expected) << c.what;
  }
}

// --- Collocation report ------------------------------------------------------

// " : のべ語数" and " : 異なり語数" in CP932.
const std::string kTokens = " : \x82\xcc\x82\xd7\x8c\xea\x90\x94\r\n";
const std::string kTypes = " : \x88\xd9\x82\xc8\x82\xe8\x8c\xea\x90\x94\r\n";
const std::string kRule = "=========================\r\n";

// `counts` lines "n | KW w" for each (word, count), in the given order.
Lines kwFollowedBy(const std::vector<std::pair<std::string, int>>& counts) {
  Lines lines;
  // The number runs on across words: b once and a 11 times gives "1 | KW b", then "2 | KW a" up to
  // "12 | KW a".
  int n = 0;
  for (const auto& [word, count] : counts) {
    for (int i = 0; i < count; ++i) {
      lines.push_back(std::to_string(++n) + " | KW " + word + "\r\n");
    }
  }
  return lines;
}

// Mode 1 counts the first word after keyword 1. Offset 0 means that keyword 1 opens the text
// behind the " | " marker, as it does in the lines of kwFollowedBy.
CollocationParams firstWordAfter(bool percent, bool freqOrder) {
  CollocationParams p;
  p.mode = 1;
  p.kw1Offset = 0;
  p.percent = percent;
  p.freqOrder = freqOrder;
  return p;
}

// 11 of 12 is 91.667 percent and 1 of 12 is 8.333, padded with a blank to six columns. The count
// before it is right-aligned in ten. Without frequency order the rows go by word, so a precedes b
// although b came first in the source.
TEST(CollocationLines, ShareIsRightAlignedInSixColumnsWithThreeDecimals) {
  const Lines source = kwFollowedBy({{"b", 1}, {"a", 11}});
  EXPECT_EQ(CountCollocations(source, firstWordAfter(true, false)),
            (Lines{"        11(91.667%) : a\r\n", "         1( 8.333%) : b\r\n",
                   kRule, "        12" + kTokens, "         2" + kTypes}));
}

// Compared as unpadded text, "9" would rank above "10" and a would come before b.
TEST(CollocationLines, FrequencyOrderComparesCountsOfDifferentWidths) {
  // Ascending by the right-aligned count is c 1, a 9, b 10; reversed.
  const Lines source = kwFollowedBy({{"a", 9}, {"b", 10}, {"c", 1}});
  EXPECT_EQ(CountCollocations(source, firstWordAfter(false, true)),
            (Lines{"        10 : b\r\n", "         9 : a\r\n",
                   "         1 : c\r\n", kRule, "        20" + kTokens,
                   "         3" + kTypes}));
}

// No line has a " | " marker, so offset 0 counts from the start of the line itself and "KW" is
// found there.
TEST(CollocationLines, LinesWithoutPrefixAreAllText) {
  const Lines source = {"KW x\r\n", "KW y\r\n", "KW x\r\n"};
  EXPECT_EQ(CountCollocations(source, firstWordAfter(false, false)),
            (Lines{"         2 : x\r\n", "         1 : y\r\n", kRule,
                   "         3" + kTokens, "         2" + kTypes}));
}

// --- Sort order ----------------------------------------------------------------

TEST(SortOrder, DescendingWalksTheSameTreeBackwards) {
  SortParams p;
  p.mode = 1;
  p.kw1Offset = 0;
  p.ascending = false;
  struct Case {
    const char* what;
    Lines lines;
    Lines sorted;
  };
  // Whole lines are compared as text, so "10 | k x" ranks below "8 | k x" because "1" sorts before
  // "8". Lines that differ only in case count as the same line and the later one is dropped, which
  // is why three lines give two in the second case. In the third the keys are z and a, so
  // descending order keeps z first.
  const Case cases[] = {
      {"equal keys by whole line, descending",
       {"9 | k x\r\n", "10 | k x\r\n", "8 | k x\r\n"},
       {"9 | k x\r\n", "8 | k x\r\n", "10 | k x\r\n"}},
      {"of lines equal but for case the first met stays",
       {"1 | k Apple\r\n", "2 | k b\r\n", "1 | k apple\r\n"},
       {"2 | k b\r\n", "1 | k Apple\r\n"}},
      {"the key comes from the text after the first marker",
       {"1 | KW z | q\r\n", "2 | KW a | r\r\n"},
       {"1 | KW z | q\r\n", "2 | KW a | r\r\n"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sorted;
    SortResults(c.lines, sorted, p);
    EXPECT_EQ(sorted, c.sorted) << c.what;
  }
}

// --- Spreadsheet rows -----------------------------------------------------------

TEST(SpreadsheetRows, InformationColumnBeforeAnySeparatorHoldsOnlyQuotesAndDelimiter) {
  struct Case {
    SpreadsheetMode mode;
    const char* info;
  };
  const Case cases[] = {
      {SpreadsheetMode::TabQuoted, "\"\t"},
      {SpreadsheetMode::CommaQuoted, "\","},
      {SpreadsheetMode::CommaDoubleQuoted, "\"\","},
      {SpreadsheetMode::Tab, "\t"},
      {SpreadsheetMode::CommaEnclosed, "\"\","},
  };
  // Converting the same line with and without the information column leaves that column as the
  // only difference, so the rest of the row need not be spelled out. There is no separator and
  // format 1 carries no prefix, so neither a file name nor a number is available.
  for (const Case& c : cases) {
    const Lines with =
        convertLinesToSpreadsheet(Lines{"KW\r\n"}, c.mode, 1, 1, true, nullptr);
    const Lines without =
        convertLinesToSpreadsheet(Lines{"KW\r\n"}, c.mode, 1, 1, false, nullptr);
    ASSERT_EQ(with.size(), 1u);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(with[0], c.info + without[0]) << static_cast<int>(c.mode);
  }
}

TEST(SpreadsheetRows, DoubleQuotedCommaRowWithInformationColumn) {
  // The separator gives no row of its own, only the file name. Its column opens with one quote,
  // while the other cells in this mode open with two and close with one: KW becomes \"\"KW\" and
  // an empty cell is three quotes. Five empty cells stand on either side of the keyword.
  const Lines rows = convertLinesToSpreadsheet(
      Lines{"-----[ A.TXT ]-----\r\n", "      3 | KW\r\n"},
      SpreadsheetMode::CommaDoubleQuoted, 1, 0, true, nullptr);
  EXPECT_EQ(rows, Lines{"\"A.TXT:3\"," + repeat("\"\"\",", 5) + "\"\"KW\"," +
                        repeat("\"\"\",", 4) + "\"\"\"\r\n"});
}

TEST(SpreadsheetRows, FileNameAndLineNumberFollowTheirSources) {
  // Each separator renames the file; a prefix with a tag renames it too,
  // and only the line number loses its leading blanks.
  struct Case {
    const char* what;
    int prefixFormat;
    Lines lines;
    Lines infos;
  };
  // The prefix format decides what is read from a line: 0 a number, 20 a tag with a number in
  // brackets, 11 a tag alone, 1 nothing. The colon appears only when there is a number, as in
  // "A:7" against plain "A". An empty tag still replaces the earlier name, so the last row does
  // not keep A.
  const Case cases[] = {
      {"numbers under successive separators", 0,
       {"-----[ A ]-----\r\n", "      7 | KW\r\n", "-----[ BB ]-----\r\n",
        "     12 | KW\r\n"},
       {"A:7\t", "BB:12\t"}},
      {"a tag prefix wins over the separator before it", 20,
       {"-----[ SEP ]-----\r\n", "  A.TXT(    42) | KW\r\n"},
       {"  A.TXT:42\t"}},
      {"a tag without number clears the number", 11,
       {"  A.TXT | KW\r\n", "LONG.TXT | KW\r\n"},
       {"  A.TXT\t", "LONG.TXT\t"}},
      {"an empty separator tag empties the name", 1,
       {"-----[ A ]-----\r\n", "KW\r\n", "-----[  ]-----\r\n", "KW\r\n"},
       {"A\t", "\t"}},
  };
  for (const Case& c : cases) {
    const Lines with = convertLinesToSpreadsheet(
        c.lines, SpreadsheetMode::Tab, 1, c.prefixFormat, true, nullptr);
    const Lines without = convertLinesToSpreadsheet(
        c.lines, SpreadsheetMode::Tab, 1, c.prefixFormat, false, nullptr);
    // One info per row is expected, so this also checks that separators produce no rows.
    ASSERT_EQ(with.size(), c.infos.size()) << c.what;
    ASSERT_EQ(without.size(), c.infos.size()) << c.what;
    for (std::size_t i = 0; i < with.size(); ++i) {
      EXPECT_EQ(with[i], c.infos[i] + without[i]) << c.what << ", row " << i;
    }
  }
}

// --- Refine frame ----------------------------------------------------------------

// Keyword 1 "KW" at column 9 of the text part.
std::string hit(int number, const char* right) {
  // Six blanks and one digit fill the seven-column number field, so the number has to stay below
  // 10. The eight filler characters put "KW" at column 9, counted from 1.
  std::string line = "      " + std::to_string(number) + " | 12345678KW";
  return line + right + "\r\n";
}

const std::string kSepA = "-----[ A ]-----\r\n";
const std::string kSepB = "-----[ B ]-----\r\n";
const std::string kSepC = "-----[ C ]-----\r\n";
const std::string kCat1 = hit(1, " cat");
const std::string kDog2 = hit(2, " dog");
const std::string kDog3 = hit(3, " dog");
const std::string kCat4 = hit(4, " cat");
// Kept in the expected results although the keyword is "cat": with the options left as they are, a
// keyword also matches the beginning of a longer word.
const std::string kCat5 = hit(5, " cats");

// Refines from the sorted set and returns the extracted lines. It also checks the frame around
// them: the source set is unchanged, and the history shows Extracted above Sorted, so Back would
// return to the source.
Lines refined(const Lines& source, bool sep, bool sepMatched) {
  CMzrwDoc doc;
  for (const std::string& line : source) doc.AddSortedLine(line);
  // A leftover from an earlier refine. The new result must replace it, so no expected list
  // contains it.
  doc.AddExtractedLine("old\r\n");
  DocumentState state;
  state.searchType = SearchType::Kwic;
  showKind(state, doc, ResultKind::Sorted);

  RefineRequest request;
  request.options.sep = sep;
  request.options.sepMatched = sepMatched;
  request.keywords = {"cat"};
  request.kw1Column = 9;
  request.kw1Length = 2;
  request.prefixFormat = 0;
  // Asks for the keyword at position 1, the first word after keyword 1, which is where hit places
  // "cat" or "dog".
  request.positions[search::positionIndex(1)] = true;
  EXPECT_EQ(RunPositionRefine(doc, state, request, nullptr).outcome,
            RefineOutcome::Done);
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Sorted)), source);
  EXPECT_EQ(state.historyEntry(0), ResultKind::Extracted);
  EXPECT_EQ(state.historyEntry(1), ResultKind::Sorted);
  return test_support::copyLines(doc.results(ResultKind::Extracted));
}

TEST(RefineFrame, SeparatorsFollowSepAndSepMatched) {
  // Covers three situations: B holds no match, C holds two matches in a row, and the last
  // separator has no lines after it.
  const Lines source = {kSepA, kCat1, kDog2, kSepB, kDog3,
                        kSepC, kCat4, kCat5, kSepA};
  struct Case {
    const char* what;
    bool sep;
    bool sepMatched;
    Lines extracted;
  };
  // With sepMatched alone a separator waits for a kept line. B is still waiting when C arrives and
  // is dropped, C is written once for its two matches, and the final A is left out because nothing
  // follows it. With sep as well, every separator is written when it is met and sepMatched adds
  // nothing.
  const Case cases[] = {
      {"neither", false, false, {kCat1, kCat4, kCat5}},
      {"every separator at once", true, false,
       {kSepA, kCat1, kSepB, kSepC, kCat4, kCat5, kSepA}},
      {"the newest pending separator, once, before a kept line", false, true,
       {kSepA, kCat1, kSepC, kCat4, kCat5}},
      {"both: every separator once, none repeated", true, true,
       {kSepA, kCat1, kSepB, kSepC, kCat4, kCat5, kSepA}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refined(source, c.sep, c.sepMatched), c.extracted) << c.what;
  }
}

// --- Add-on range codes ----------------------------------------------------------

std::string binDir() {
  // The environment variable wins over the directory compiled in under the same name. A variable
  // that is set but empty counts as unset.
  const char* fromEnv = std::getenv("MZRW_BIN_DIR");
  return fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : MZRW_BIN_DIR;
}

TEST(AddonRangeCodes, EachCodeSelectsDirectionSentenceAndNot) {
  AddonLibrary addon;
  ASSERT_EQ(addon.load(binDir()), AddonLoadOutcome::Loaded) << addon.error();
  // Keyword 1 "KW" at index 7 of each text (the text begins with a blank).
  const char* text = " x? ab KW cd? yz";
  // The keyword index and length passed to the add-on are fixed at 7 and 2, so every text needs
  // "KW" at byte 7. That holds for the double-byte texts too, where ア takes up two bytes.
  struct Case {
    std::int16_t rangeMode;
    std::int16_t ignoreCase;
    std::int16_t boundaryMode;
    const char* text;
    const char* keyword;  // reversed for the ranges before keyword 1
    bool satisfied;
  };
  // Codes 1 and 2 search after and before keyword 1, and adding 10 keeps the search within the
  // sentence. The NOT form of a code is 1 minus that code: 1 gives 0, 11 gives -10, 2 gives -1 and
  // 12 gives -11. The boundary mode is a sum: 1 asks for whole words, and kAddonByteMatch added to
  // it selects the byte rule as well.
  const Case cases[] = {
      {1, 0, 0, text, "cd", true},        // after
      {1, 0, 0, text, "yz", true},        // after, past the "?"
      {11, 0, 0, text, "cd", true},       // after, in the sentence
      {11, 0, 0, text, "yz", false},      // after, beyond the sentence end
      {1, 0, 0, text, "ab", false},       // "ab" stands before keyword 1
      {2, 0, 0, text, "ba", true},        // before
      {2, 0, 0, text, "x", true},         // before, past the "?"
      {12, 0, 0, text, "ba", true},       // before, in the sentence
      {12, 0, 0, text, "x", false},       // before, beyond the sentence start
      {2, 0, 0, text, "dc", false},       // "cd" stands after keyword 1
      {0, 0, 0, text, "cd", false},       // NOT after: present
      {0, 0, 0, text, "ab", true},        // NOT after: absent there
      {-10, 0, 0, text, "yz", true},      // NOT after in the sentence
      {-10, 0, 0, text, "cd", false},
      {-1, 0, 0, text, "ba", false},      // NOT before: present
      {-1, 0, 0, text, "dc", true},       // NOT before: absent there
      {-11, 0, 0, text, "x", true},       // NOT before in the sentence
      {-11, 0, 0, text, "ba", false},
      {1, 0, 0, " x? ab KW CD", "cd", false},  // case counts
      {1, 1, 0, " x? ab KW CD", "cd", true},   // unless ignored
      {1, 0, 0, " x? ab KW cd", "c", true},    // part of a word
      {1, 0, 1, " x? ab KW cd", "c", false},   // whole words only
      {1, 0, 1, " x? ab KW c d", "c", true},
      // 'A' inside ア (0x83 0x41) counts only under the old byte rule.
      {1, 0, 0, " x? ab KW \x83\x41", "A", false},
      {1, 0, kAddonByteMatch, " x? ab KW \x83\x41", "A", true},
      {2, 0, 0, " \x83\x41 ab KW", "A", false},
      {2, 0, kAddonByteMatch, " \x83\x41 ab KW", "A", true},
      {1, 0, 0, " x? ab KW \x83\x41 A", "A", true},
      {1, 0, kAddonByteMatch + 1, " x? ab KW A", "A", true},
      {1, 0, kAddonByteMatch + 1, " x? ab KW Ax", "A", false},
  };
  for (const Case& c : cases) {
    const std::int16_t result = addon.Zuviv(c.rangeMode, c.ignoreCase,
                                            c.boundaryMode, 7, 2, c.text,
                                            c.keyword);
    // Zuviv returns 0 when the condition holds, also for the NOT codes, where it means that the
    // keyword is absent from the range.
    EXPECT_EQ(result == 0, c.satisfied)
        << "mode " << c.rangeMode << " case " << c.ignoreCase << " boundary "
        << c.boundaryMode << " text '" << c.text << "' keyword '" << c.keyword
        << "'";
  }
}

// --- Double-byte characters under the folded order ----------------------------

// ア is 0x83 0x41 and ヂ is 0x83 0x61: their second bytes look like "A" and
// "a", but they are different characters.
const std::string kKatakanaA = "\x83\x41";
// Folding byte by byte would turn 0x61 into 0x41 and make this character equal to the one above.
const std::string kKatakanaDi = "\x83\x61";

TEST(FoldedOrder, SecondBytesOfDoubleByteCharactersAreNotFolded) {
  SortParams sort;
  sort.mode = 1;
  sort.kw1Offset = 0;
  std::vector<std::string> sorted;
  // Both lines carry the number 1, so they differ only in the double-byte character. If its second
  // byte were folded, they would count as one line and the sort would keep just the first.
  SortResults({"1 | k " + kKatakanaDi + "\r\n", "1 | k " + kKatakanaA + "\r\n"},
              sorted, sort);
  EXPECT_EQ(sorted, (Lines{"1 | k " + kKatakanaA + "\r\n",
                           "1 | k " + kKatakanaDi + "\r\n"}));

  // Folded second bytes would merge the two words into one row with count 2 and one type instead
  // of two.
  EXPECT_EQ(CountCollocations(
                Lines{"1 | KW " + kKatakanaA + "\r\n", "2 | KW " + kKatakanaDi + "\r\n"},
                firstWordAfter(false, false)),
            (Lines{"         1 : " + kKatakanaA + "\r\n",
                   "         1 : " + kKatakanaDi + "\r\n", kRule,
                   "         2" + kTokens, "         2" + kTypes}));
}

}  // namespace
}  // namespace mzrw::document

namespace mzrw::document {
namespace {

// A line written without a prefix whose text holds " | ": every operation
// must read the same words from it, so the sort key, the counted word and
// the spreadsheet row agree.
TEST(NoPrefixLines, EveryOperationReadsTheBarAsText) {
  const int kNoPrefix = 1;
  const std::string line = "a | b KW after x\r\n";
  // Counted from the start of the whole line, the bar included. If the bar were taken for the
  // marker, the text would be "b KW after x" and offset 6 would fall inside "after".
  const std::size_t kw1Offset = 6;  // "KW" in the whole line
  // Mode 1 takes the word after the keyword and mode -1 the word before it. Both use the same
  // offset, so both depend on the bar being left in the text.
  EXPECT_EQ(wordOfLine(line, 1, false, kw1Offset, kNoPrefix), "after");
  EXPECT_EQ(wordOfLine(line, -1, false, kw1Offset, kNoPrefix), "b");

  CollocationParams colloc;
  colloc.kw1Offset = kw1Offset;
  colloc.prefixFormat = kNoPrefix;
  const Lines counted = CountCollocations(Lines{line}, colloc);
  ASSERT_FALSE(counted.empty());
  // The count row comes first and the rule and totals follow it, so the front line is enough to
  // see which word was counted.
  EXPECT_EQ(counted.front(), "         1 : after\r\n");

  SortParams sort;
  sort.kw1Offset = kw1Offset;
  sort.prefixFormat = kNoPrefix;
  // "KW" stands at offset 6 in both lines, as one offset serves the whole sort. The keys are "bbb"
  // and "after", so the second line has to move to the front.
  const Lines two = {"z | y KW bbb\r\n", line};
  EXPECT_EQ(sortConcordanceLines(two, sort).front(), line);

  // The same line with a prefix keeps reading after the first " | ".
  EXPECT_EQ(wordOfLine("  1 | KW after\r\n", 1, false, 0, 0), "after");
}

}  // namespace
}  // namespace mzrw::document
