/*
 * Checks how records are split into print pages, how print settings are read from and written to a
 * profile, and two small helpers for offsets and record text. Counted feeds paginateRecords a list
 * of line counts through a callback and notes how often it asks for them. The expected bounds hold
 * the first record of the pages in turn, then the end of the last one.
 */
#include "document/print_pages.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::document {
namespace {

struct Counted {
  explicit Counted(std::vector<int> counts) : lines(std::move(counts)) {}

  std::vector<int> lines;
  // Mutable because paginate is const; it is reset at the start of that call, so the counts cover
  // one pagination.
  mutable std::vector<int> asked;

  PageBounds paginate(int linesPerPage, int maxPage) const {
    asked.assign(lines.size(), 0);
    return paginateRecords(
        lines.size(),
        [this](std::size_t i) {
          ++asked[i];
          return lines[i];
        },
        linesPerPage, maxPage);
  }
};

std::vector<int> oneLineRecords(std::size_t count) { return std::vector<int>(count, 1); }

// The limit itself is not reached: a fiftieth line would make 50, so pages start at 0, 49, 98 and
// so on.
TEST(PrintPagesTest, OneLineRecordsFillFortyNineToAPageOfFifty) {
  Counted records{oneLineRecords(200)};
  PageBounds pages = records.paginate(50, 10);
  EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 49, 98, 147, 196, 200}));
}

// 47 lines plus 3 make exactly 50, so record 47 moves on, and the last record joins it.
TEST(PrintPagesTest, ARecordThatWouldBringTheCountToTheLimitBeginsTheNextPage) {
  std::vector<int> lines = oneLineRecords(47);
  lines.push_back(3);
  lines.push_back(1);
  Counted records{lines};
  PageBounds pages = records.paginate(50, 10);
  EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 47, 49}));
}

TEST(PrintPagesTest, TheLastRecordThatMissesPageThreeFillsPageFour) {
  Counted records{oneLineRecords(49 * 3 + 1)};
  PageBounds pages = records.paginate(50, 10);
  // Page numbers count from zero, so page 3 must exist before its bounds are read.
  ASSERT_EQ(pages.pageCount(), 4u);
  EXPECT_EQ(pages.firstRecord(3), 147u);
  EXPECT_EQ(pages.endRecord(3), 148u);
}

TEST(PrintPagesTest, PrintingEndsAtTheMaximumPage) {
  Counted records{oneLineRecords(200)};
  PageBounds pages = records.paginate(50, 2);
  EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 49, 98}));
}

TEST(PrintPagesTest, AnEmptySetGivesOnePageWithoutRecords) {
  Counted records{std::vector<int>{}};
  PageBounds pages = records.paginate(50, 10);
  EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 0}));
}

// Pages without room still count towards the maximum, which ends the loop: three empty pages give
// four zero bounds.
TEST(PrintPagesTest, NoLinesPerPagePlacesNoRecordOnPagesUpToTheMaximum) {
  for (int lines : {0, -3}) {
    Counted records{oneLineRecords(5)};
    PageBounds pages = records.paginate(lines, 3);
    EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 0, 0, 0})) << lines;
  }
}

// The records of 60 and 50 lines are placed although they reach the limit, or paging could not
// move past them.
TEST(PrintPagesTest, ARecordTallerThanAPageIsPrintedAloneOnAPageOfItsOwn) {
  Counted records{std::vector<int>{1, 1, 60, 50, 1}};
  PageBounds pages = records.paginate(50, 10);
  EXPECT_EQ(pages.bounds, (std::vector<std::size_t>{0, 2, 3, 4, 5}));
}

// Record 98 is measured to find that page two is full; later records are not touched.
TEST(PrintPagesTest, EveryRecordIsMeasuredOnceAndOnlyUpToTheLastPage) {
  Counted records{oneLineRecords(1000)};
  records.paginate(50, 2);
  for (std::size_t i = 0; i < records.asked.size(); ++i) {
    EXPECT_EQ(records.asked[i], i <= 98 ? 1 : 0) << i;
  }
}

TEST(PrintPagesTest, AHundredPagesAreFoundInOnePass) {
  Counted records{oneLineRecords(4900)};
  PageBounds pages = records.paginate(50, 100);
  ASSERT_EQ(pages.pageCount(), 100u);
  EXPECT_EQ(pages.firstRecord(99), 99u * 49);
  for (int asked : records.asked) EXPECT_EQ(asked, 1);
}

TEST(PrintSettingsTest, MissingKeysGiveTheDefaults) {
  PrintSettings read = PrintSettings::read(settings::Profile());
  EXPECT_EQ(read.linesPerPage, 50);
  EXPECT_EQ(read.columns, 70);
  EXPECT_EQ(read.offset, 0);
  EXPECT_EQ(read.maxPage, 10);
  EXPECT_FALSE(read.pageNumber);
  EXPECT_EQ(read.top, 0);
  EXPECT_EQ(read.left, 0);
}

// A text without a number, such as "abc", gives 0 and not the default of 70.
TEST(PrintSettingsTest, StoredTextsCountByTheirLeadingNumber) {
  settings::Profile profile = settings::Profile::fromBytes(
      "[Print]\r\nLine=30 lines\r\nColumn=abc\r\nOffset= 5\r\nMaxPage=2\r\nPageNum=1\r\n"
      "Top=25\r\nLeft=100\r\n");
  PrintSettings read = PrintSettings::read(profile);
  EXPECT_EQ(read.linesPerPage, 30);
  EXPECT_EQ(read.columns, 0);
  EXPECT_EQ(read.offset, 5);
  EXPECT_EQ(read.maxPage, 2);
  EXPECT_TRUE(read.pageNumber);
  EXPECT_EQ(read.top, 25);
  EXPECT_EQ(read.left, 100);
}

// The texts go in unparsed, so "40x" stays as typed.
TEST(PrintSettingsTest, TheDialogsTextsAreWrittenInTheirOrderAsTyped) {
  settings::Profile profile;
  PrintOptionTexts texts{"3", "40x", "80", "7", true};
  texts.write(profile);
  EXPECT_EQ(profile.bytes(),
            "[Print]\r\nPageNum=1\r\nOffset=3\r\nMaxPage=7\r\nColumn=80\r\nLine=40x\r\n");
}

TEST(PrintSettingsTest, OffsetsFromZeroToTwentyAreAllowed) {
  struct Case {
    const char* text;
    bool allowed;
  };
  // Text is judged by its leading number: "7abc" counts as 7, and an empty text passes.
  for (Case c : {Case{"0", true}, Case{"20", true}, Case{"21", false}, Case{"-1", false},
                 Case{"", true}, Case{"7abc", true}}) {
    EXPECT_EQ(printOffsetAllowed(c.text), c.allowed) << c.text;
  }
}

TEST(PrintSettingsTest, ARecordIsTheStoredLineWithoutItsLineEnd) {
  EXPECT_EQ(printRecord("abc\r\n"), "abc");
  EXPECT_EQ(printRecord("abc"), "abc");
  EXPECT_EQ(printRecord("\r\n"), "");
}

}  // namespace
}  // namespace mzrw::document
