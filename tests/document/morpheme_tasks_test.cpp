// Sort, collocation and spreadsheet rows read morphemes around keyword 1
// when Options/WordModel=1, and the plain rule otherwise.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "document/refine.h"
#include "document/spreadsheet.h"
#include "text/codepage.h"
#include "text/morpheme_analyser.h"

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;

std::string sjis(const std::string& utf8) { return text::utf8ToCp932(utf8).value(); }

#define REQUIRE_ANALYSER()                          \
  if (!text::MorphemeAnalyser::instance().ready()) \
  GTEST_SKIP() << text::MorphemeAnalyser::instance().error()

// Keyword 1 ファイル stands at byte 4 of every text part.
Lines concordance() {
  return {sjis("1 | このファイルの所有者を変える\r\n"), sjis("2 | そのファイル名を指定する\r\n"),
          sjis("3 | あのファイルを、消した\r\n"), sjis("4 | このファイルの名前\r\n")};
}

WordReading morphemes(bool baseForm = false, bool skipSymbols = false) {
  return WordReading{text::WordModel{true, baseForm, skipSymbols}, sjis("ファイル")};
}

Lines reportWords(const Lines& report) {
  Lines words;
  for (const std::string& line : report) {
    const std::string shown = text::cp932ToUtf8(line);
    if (shown.starts_with("=")) break;
    words.push_back(shown.substr(0, shown.size() - 2));
  }
  return words;
}

TEST(MorphemeCollocation, CountsTheMorphemesAfterKeyword1) {
  REQUIRE_ANALYSER();
  CollocationParams p;
  p.mode = 1;
  p.kw1Offset = 4;
  p.freqOrder = true;
  p.words = morphemes();
  EXPECT_EQ(reportWords(CountCollocations(concordance(), p)),
            (Lines{"         2 : の", "         1 : 名", "         1 : を"}));
  p.mode = -1;
  EXPECT_EQ(reportWords(CountCollocations(concordance(), p)),
            (Lines{"         2 : この", "         1 : その", "         1 : あの"}));
}

TEST(MorphemeCollocation, BaseFormsAndSkippedSymbols) {
  REQUIRE_ANALYSER();
  CollocationParams p;
  p.kw1Offset = 4;
  p.mode = 2;
  p.words = morphemes();
  // R2: 所有 (の|所有), を (名|を), 、 (を|、), 名前 (の|名前), in byte order.
  EXPECT_EQ(reportWords(CountCollocations(concordance(), p)),
            (Lines{"         1 : 、", "         1 : を", "         1 : 所有", "         1 : 名前"}));
  // Without the comma the third line's R2 is 消し, counted as 消す.
  p.words = morphemes(true, true);
  EXPECT_EQ(reportWords(CountCollocations(concordance(), p)),
            (Lines{"         1 : を", "         1 : 所有", "         1 : 消す", "         1 : 名前"}));
}

TEST(MorphemeSort, OrdersByTheMorphemeAfterKeyword1) {
  REQUIRE_ANALYSER();
  SortParams p;
  p.mode = 1;
  p.kw1Offset = 4;
  p.words = morphemes();
  const Lines source = concordance();
  std::vector<std::string_view> sorted = sortConcordanceLines(source, p);
  Lines numbers;
  for (std::string_view line : sorted) numbers.emplace_back(line.substr(0, 1));
  // の (0x82CC) twice, by the whole line; を (0x82F0); 名 (0x96BC).
  EXPECT_EQ(numbers, (Lines{"1", "4", "3", "2"}));
  // The plain rule sees the whole clause as one word: no word after it, so
  // the lines keep their order.
  p.words = WordReading{};
  sorted = sortConcordanceLines(source, p);
  numbers.clear();
  for (std::string_view line : sorted) numbers.emplace_back(line.substr(0, 1));
  EXPECT_EQ(numbers, (Lines{"1", "2", "3", "4"}));
}

TEST(MorphemeSpreadsheet, RowsHoldTheMorphemesAroundKeyword1) {
  REQUIRE_ANALYSER();
  const Lines rows = convertLinesToSpreadsheet(Lines{concordance()[0]}, SpreadsheetMode::Tab, 5, 0,
                                               false, nullptr, morphemes());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(text::cp932ToUtf8(rows[0]),
            "\t\t\t\tこの\tファイル\tの\t所有\t者\tを\t変える\r\n");
}

TEST(MorphemePositionRefine, FindsTheRefineKeywordAtAMorphemePosition) {
  REQUIRE_ANALYSER();
  search::PositionFlags r2{};
  r2[search::positionIndex(2)] = true;
  // Refine texts begin with a blank: keyword 1 is at column 5.
  const std::string text = " " + sjis("このファイルの所有者");
  const PositionRefine plain(0, r2, {sjis("所有")}, false, false, true, 5);
  const PositionRefine morph(0, r2, {sjis("所有")}, false, false, true, 5, false,
                             text::WordModel{true, false, false});
  EXPECT_EQ(plain.PositionMatch(text), 1);
  EXPECT_EQ(morph.PositionMatch(text, 8), 0);
}

}  // namespace
}  // namespace mzrw::document
