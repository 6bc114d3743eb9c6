/*
 * Checks the document that keeps result lines in one list for each result kind, together with its
 * title and the state of its search. Search lines arrive singly or as a batch, gain a line end and
 * count against a cap; the other adders store their lines unchanged. Marks noted after a search
 * line record its kind and path and must stay in step with the list. ClearResults empties the
 * lists and makes room under the cap again.
 */
#include "document/mzrw_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mzrw::document {
namespace {

TEST(CMzrwDoc, KindNamesAreTheSaveOptionKeys) {
  // Must follow the order of ResultKind and have an entry for each kind, as the loop indexes it up
  // to kResultKindCount.
  const char* names[] = {"SearchResult", "Extracted", "Sorted", "Colloq",
                         "Spreadsheet", "WordList"};
  for (int k = 0; k < kResultKindCount; ++k) {
    EXPECT_EQ(resultKindName(static_cast<ResultKind>(k)), names[k]);
    EXPECT_EQ(resultKindFromInt(k), static_cast<ResultKind>(k));
  }
  EXPECT_FALSE(resultKindFromInt(-1));
  EXPECT_FALSE(resultKindFromInt(kResultKindCount));
}

// The line end is appended to the caller's own string, which is passed by reference, so the string
// differs after a successful call.
TEST(CMzrwDoc, SearchLinesGainALineEndAndMarkTheDocumentModified) {
  CMzrwDoc doc;
  std::string line = "   12 | text";
  ASSERT_TRUE(doc.AddSearchLine(line));
  EXPECT_EQ(line, "   12 | text\r\n");
  EXPECT_EQ(doc.results(ResultKind::SearchResult).at(0), "   12 | text\r\n");
  EXPECT_EQ(doc.searchLineCount(), 1u);
  EXPECT_TRUE(doc.isModified());
}

// The cap is the number of lines accepted: 65535 go in and the next is refused, its string left
// without a line end. ClearResults resets the count and the modified flag.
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

// Changing the cap doesn't reset the count: after three accepted lines, a cap of 4 leaves room for
// just one more.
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

// Lines held as a search worker holds them: back to back, each followed by
// "\r\n".
class TextBatch : public search::SearchLineBatch {
 public:
  void add(std::string_view line, search::LineKind kind) {
    // Taken before the text grows, so it is the offset of this line. After "ab" and "c" the text
    // is "ab\r\nc\r\n", with starts 0 and 4 and lengths 2 and 1; the line ends are not counted.
    starts_.push_back(text_.size());
    lengths_.push_back(line.size());
    kinds_.push_back(kind);
    text_ += line;
    text_ += "\r\n";
  }
  std::size_t size() const override { return starts_.size(); }
  // The view points into text_, so it holds only until a further add or takeText.
  std::string_view line(std::size_t i) const override {
    return std::string_view(text_).substr(starts_[i], lengths_[i]);
  }
  search::LineKind kind(std::size_t i) const override { return kinds_[i]; }
  // Gives the buffer away cut after the first count lines, line ends included. For "ab" and "c",
  // count 2 keeps 4 + 1 + 2 = 7 bytes. Zero is handled apart because there is no line before the
  // first. The count must not exceed size(), and line() must not be used afterwards.
  std::string takeText(std::size_t count) override {
    std::string text = std::move(text_);
    text.resize(count == 0 ? 0 : starts_[count - 1] + lengths_[count - 1] + 2);
    return text;
  }

 private:
  std::string text_;
  // Run parallel to kinds_, with one entry per line in each.
  std::vector<std::size_t> starts_, lengths_;
  std::vector<search::LineKind> kinds_;
};

// A batch stores what the lines added one by one store, marks included,
// up to the cap; a large one is kept whole, a small one copied.
TEST(CMzrwDoc, ABatchOfSearchLinesStoresWhatLinesOneByOneStore) {
  struct Case {
    std::size_t lines, length, cap;
  };
  // The line stored beforehand takes one place under the cap. So cap 2 leaves room for one line of
  // three, cap 1500 for 1499 of 2000, and cap 1 for none.
  for (const Case& c : {Case{3, 10, 65535}, Case{3, 10, 2}, Case{2000, 60, 65535},
                        Case{2000, 60, 1500}, Case{2000, 60, 1}}) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines of " + std::to_string(c.length) +
                 ", cap " + std::to_string(c.cap));
    CMzrwDoc single, batched;
    // Both documents start with the same line and mark, so the batch is appended to a list already
    // in use and the path changes from A to B at its start.
    for (CMzrwDoc* doc : {&single, &batched}) {
      doc->setLineCap(static_cast<std::uint32_t>(c.cap));
      std::string first = "before";
      ASSERT_TRUE(doc->AddSearchLine(first));
      doc->noteSearchLine(search::LineKind::Separator, "A");
    }
    TextBatch batch;
    std::size_t accepted = 0;
    for (std::size_t i = 0; i < c.lines; ++i) {
      std::string line(c.length, static_cast<char>('a' + i % 26));
      const auto kind = i % 7 == 0 ? search::LineKind::Before : search::LineKind::Hit;
      // Has to come before AddSearchLine, which appends a line end to the same string; the batch
      // adds its own and would otherwise hold two.
      batch.add(line, kind);
      if (single.AddSearchLine(line)) {
        // Noted only for an accepted line, as a mark for a refused one would put the marks out of
        // step with the list.
        single.noteSearchLine(kind, "B");
        ++accepted;
      }
    }
    // The whole batch is offered whatever the cap; the document cuts it and returns how many lines
    // it took.
    EXPECT_EQ(batched.AddSearchLines(batch, c.lines, "B"), accepted);
    const CExStringList& want = single.results(ResultKind::SearchResult);
    const CExStringList& got = batched.results(ResultKind::SearchResult);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got.line(i), want.line(i)) << i;
    EXPECT_EQ(batched.searchLineCount(), single.searchLineCount());
    EXPECT_EQ(batched.searchLineRoom(), single.searchLineRoom());
    // The marks must reach over all the stored lines before they are compared line by line below.
    ASSERT_TRUE(batched.searchLineMarks().cover(got.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(batched.searchLineMarks().kindOf(i), single.searchLineMarks().kindOf(i)) << i;
      EXPECT_EQ(batched.searchLineMarks().pathOf(i), single.searchLineMarks().pathOf(i)) << i;
    }
  }
}

// The cap of 0 holds back none of these four adders, and no line end is added, so callers must
// supply their own.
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

// The suffix is joined to the title with three blanks, while the plain title is kept aside for
// RestoreTitle.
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
  // SetSearchInfo has no parameter for this word, so a value loaded earlier must outlive the call.
  loaded.reserved = 0xBEEF;
  doc.setSearchInfoState(loaded);
  // Zeroed first, so that the comparison of the whole block below is well defined; the negative
  // entry shows that signs are kept.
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
