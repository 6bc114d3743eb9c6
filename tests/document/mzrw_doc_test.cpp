#include "document/mzrw_doc.h"

#include <gtest/gtest.h>

#include <string>

namespace mzrw::document {
namespace {

TEST(CMzrwDoc, KindNamesAreTheSaveOptionKeys) {
  const char* names[] = {"SearchResult", "Extracted", "Sorted", "Colloq",
                         "Spreadsheet", "WordList"};
  for (int k = 0; k < kResultKindCount; ++k) {
    EXPECT_EQ(resultKindName(static_cast<ResultKind>(k)), names[k]);
    EXPECT_EQ(resultKindFromInt(k), static_cast<ResultKind>(k));
  }
  EXPECT_FALSE(resultKindFromInt(-1));
  EXPECT_FALSE(resultKindFromInt(kResultKindCount));
}

TEST(CMzrwDoc, SearchLinesGainALineEndAndMarkTheDocumentModified) {
  CMzrwDoc doc;
  std::string line = "   12 | text";
  ASSERT_TRUE(doc.AddSearchLine(line));
  EXPECT_EQ(line, "   12 | text\r\n");
  EXPECT_EQ(doc.results(ResultKind::SearchResult).at(0), "   12 | text\r\n");
  EXPECT_EQ(doc.searchLineCount(), 1u);
  EXPECT_TRUE(doc.isModified());
}

TEST(CMzrwDoc, The65536thSearchLineIsRefusedUntilClear) {
  CMzrwDoc doc;
  EXPECT_EQ(doc.lineCap(), 65535u);
  for (int i = 0; i < 65535; ++i) {
    std::string line = "x";
    ASSERT_TRUE(doc.AddSearchLine(line)) << i;
  }
  std::string refused = "last";
  EXPECT_FALSE(doc.AddSearchLine(refused));
  EXPECT_EQ(refused, "last");
  EXPECT_EQ(doc.results(ResultKind::SearchResult).GetCount(), 65535u);

  doc.ClearResults();
  EXPECT_EQ(doc.searchLineCount(), 0u);
  EXPECT_FALSE(doc.isModified());
  std::string again = "again";
  EXPECT_TRUE(doc.AddSearchLine(again));
}

TEST(CMzrwDoc, ASmallerCapStopsEarlierAndCountsAppendedSearches) {
  CMzrwDoc doc;
  doc.setLineCap(3);
  int accepted = 0;
  for (int i = 0; i < 5; ++i) {
    std::string line = "l";
    if (doc.AddSearchLine(line)) ++accepted;
  }
  EXPECT_EQ(accepted, 3);
  // A further search on the same document shares the count.
  doc.setLineCap(4);
  std::string line = "l";
  EXPECT_TRUE(doc.AddSearchLine(line));
  EXPECT_FALSE(doc.AddSearchLine(line));
}

TEST(CMzrwDoc, OtherAddersStoreLinesAsGivenWithoutCap) {
  CMzrwDoc doc;
  doc.setLineCap(0);
  EXPECT_TRUE(doc.AddExtractedLine("e\r\n"));
  EXPECT_TRUE(doc.AddSortedLine("s\r\n"));
  EXPECT_TRUE(doc.AddColloqLine("c\r\n"));
  EXPECT_TRUE(doc.AddSpreadsheetLine("t\r\n"));
  EXPECT_EQ(doc.results(ResultKind::Extracted).at(0), "e\r\n");
  EXPECT_EQ(doc.results(ResultKind::Sorted).at(0), "s\r\n");
  EXPECT_EQ(doc.results(ResultKind::Colloq).at(0), "c\r\n");
  EXPECT_EQ(doc.results(ResultKind::Spreadsheet).at(0), "t\r\n");
  EXPECT_TRUE(doc.results(ResultKind::SearchResult).IsEmpty());
  EXPECT_TRUE(doc.isModified());
  doc.ClearResults();
  for (int k = 0; k < kResultKindCount; ++k) {
    EXPECT_TRUE(doc.results(static_cast<ResultKind>(k)).IsEmpty());
  }
}

TEST(CMzrwDoc, CurrentKindSelectsTheShownSet) {
  CMzrwDoc doc;
  EXPECT_EQ(doc.currentKind(), ResultKind::SearchResult);
  doc.AddSortedLine("s\r\n");
  doc.SetCurrentKind(ResultKind::Sorted);
  EXPECT_EQ(doc.currentResults().at(0), "s\r\n");
}

TEST(CMzrwDoc, TitleSuffixIsUndoneByRestoreTitle) {
  CMzrwDoc doc;
  doc.setTitle("MZRW1");
  doc.SetTitleSuffix("<<並べ替え中>>");
  EXPECT_EQ(doc.title(), "MZRW1   <<並べ替え中>>");
  EXPECT_EQ(doc.savedTitle(), "MZRW1");
  doc.RestoreTitle();
  EXPECT_EQ(doc.title(), "MZRW1");
}

TEST(CMzrwDoc, SetSearchInfoKeepsTheReservedWordAndSwitchesToWorkFileMode) {
  CMzrwDoc doc;
  SavedSearchState loaded;
  loaded.reserved = 0xBEEF;
  doc.setSearchInfoState(loaded);
  ViewStateBlock block{};
  block[0] = 3;
  block[26] = -2;
  doc.SetSearchInfo(41, 1, "kw1", "kw2", block, 10);
  const SavedSearchState& info = doc.searchInfo();
  EXPECT_EQ(info.kw1Column, 41);
  EXPECT_EQ(info.searchType, 1);
  EXPECT_EQ(info.keyword1, "kw1");
  EXPECT_EQ(info.keyword2, "kw2");
  EXPECT_EQ(info.viewState, block);
  EXPECT_EQ(info.prefixFormat, 10);
  EXPECT_EQ(info.reserved, 0xBEEF);
  EXPECT_TRUE(doc.workFileMode());
}

}  // namespace
}  // namespace mzrw::document
