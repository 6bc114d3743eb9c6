// Printing to a PDF file, checked on the pages produced: how many there are,
// which records each holds, and where the header and the text box sit, read
// back with pdftotext -bbox (points, origin at the top-left of the paper).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/print_pages.h"
#include "settings/profile.h"
#include "view/result_printer.h"

namespace mzrw::view {
namespace {

constexpr double kMarginPoints = 36.0;  // half an inch on every side

// Corners of the word's box as pdftotext wrote them. Since y grows downward, the difference of two
// yMin values in the same font is the distance between their lines.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};
using Page = std::vector<Word>;

// Pads to three digits, so 7 gives "r007", the form that records() matches. From 1000 on the name
// has four digits and records() would skip it.
std::string recordName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "r%03d", number);
  return name;
}

std::vector<std::string> oneLineRecords(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(recordName(i) + " text\r\n");
  return lines;
}

// A record of `lines` words too long to share a line of 70 columns.
std::string tallRecord(int lines) {
  std::string text;
  // Each word is a letter and 39 x's, 40 columns, so two with a space between them take 81 and
  // cannot share a line. The leading letter tells the lines apart: tallRecord(3) is found by its
  // A, B and C words.
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text += ' ';
    text += std::string(1, static_cast<char>('A' + i)) + std::string(39, 'x');
  }
  return text + "\r\n";
}

document::PrintSettings settingsFrom(const std::string& section) {
  return document::PrintSettings::read(
      settings::Profile::fromBytes("[Print]\r\n" + section));
}

class PrintPdfTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  // Prints `lines` to a PDF file and reads its words back, page by page.
  std::vector<Page> print(const std::vector<std::string>& lines,
                          const document::PrintSettings& settings,
                          const document::Keyword1Marker& keyword1 = {},
                          const QColor& mark = QColor()) {
    // Each call writes over the same file, so pixelsOf() must run before the next print().
    const QString pdf = folder_.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints,
                                                kMarginPoints),
                                      QPageLayout::Point));
    printed_ = printResultSet(printer, lines, settings, keyword1, mark);
    // Measured against the printer, not the screen, because the font's size in dots depends on the
    // device. Multiplying by 72 and dividing by the resolution gives points: at 1200 dots per
    // inch, a height of 200 dots becomes 12 points.
    const QFontMetrics metrics(QFont(printFont(), &printer), &printer);
    lineHeight_ = metrics.height() * 72.0 / printer.logicalDpiY();
    charWidth_ = metrics.averageCharWidth() * 72.0 / printer.logicalDpiX();
    return readWords(pdf);
  }

  static std::vector<Page> readWords(const QString& pdf) {
    const std::string html = (pdf + QStringLiteral(".html")).toStdString();
    const std::string command =
        "pdftotext -bbox '" + pdf.toStdString() + "' '" + html + "' 2>&1";
    // A failed command is recorded but does not stop the function, which returns a value and so
    // cannot use ASSERT. With no output file the text is empty and no pages come back.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(html);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Page> pages;
    // One pattern finds both page tags and words, so matches arrive in document order and each
    // word belongs to the last page seen. The page alternative captures nothing, which is how the
    // loop tells the two apart.
    static const std::regex token(
        R"re(<page [^>]*>|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
         it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      if (!m[1].matched) {
        pages.emplace_back();
      } else if (!pages.empty()) {
        pages.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                std::stod(m[4]), m[5]});
      }
    }
    return pages;
  }

  // Page 1 of three records with the header and the other values at their
  // defaults, to measure from.
  Page plainPage() {
    // This is a new printout: it replaces out.pdf and sets the measured sizes again. Pages a test
    // already holds are separate copies, so pointers into them stay valid.
    std::vector<Page> pages = print(oneLineRecords(3), settingsFrom("PageNum=1\r\n"));
    return pages.empty() ? Page{} : pages.front();
  }

  // The record names on a page, top to bottom.
  static std::vector<std::string> records(const Page& page) {
    std::vector<std::string> names;
    for (const Word& word : page) {
      if (std::regex_match(word.text, std::regex("r[0-9]{3}"))) names.push_back(word.text);
    }
    return names;
  }
  // Compares the whole word, so "1" does not match "r001". The pointer points into `page`, which
  // must outlive it; null means the word is absent.
  static const Word* find(const Page& page, const std::string& text) {
    for (const Word& word : page) {
      if (word.text == text) return &word;
    }
    return nullptr;
  }

  // Pixels of `colour` on page 1 of the last printout, rendered at 72 dpi;
  // letters drawn over it and their smoothed edges are not counted.
  int pixelsOf(const QColor& colour) {
    const QString pdf = folder_.filePath(QStringLiteral("out.pdf"));
    const QString png = folder_.filePath(QStringLiteral("page"));
    // With -singlefile the picture is named page.png, without a page number, which is the name
    // loaded below.
    const std::string command = "pdftoppm -r 72 -f 1 -l 1 -singlefile -png '" +
                                pdf.toStdString() + "' '" + png.toStdString() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const QImage image(png + QStringLiteral(".png"));
    EXPECT_FALSE(image.isNull());
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
  }

  QTemporaryDir folder_;
  int printed_ = 0;
  double lineHeight_ = 0;
  double charWidth_ = 0;
};

TEST_F(PrintPdfTest, Keyword1IsPrintedOnItsMarkWhereTheMarkerFindsIt) {
  const std::vector<std::string> lines = {"      1 | abcdeword one\r\n", "      2 | abcdeother\r\n",
                                          "      3 | xyzabWORD two\r\n"};
  // Magenta does not occur in black text on white paper, so the pixels counted come from the mark.
  const QColor mark(255, 0, 255);
  print(lines, settingsFrom(""), document::Keyword1Marker(0, 6, {"word"}), mark);
  const int marked = pixelsOf(mark);
  // Two records, each four characters wide and a line high, less the
  // letters on them; one record alone would stay below the lower bound.
  EXPECT_GE(marked, static_cast<int>(2 * 4 * charWidth_ * lineHeight_ * 0.3));
  EXPECT_LE(marked, static_cast<int>(2 * 4 * charWidth_ * lineHeight_ * 1.2));
  // The control run: the same lines without a marker must give no pixel of that colour, which
  // shows the count above came from marking.
  print(lines, settingsFrom(""));
  EXPECT_EQ(pixelsOf(mark), 0);
}

TEST_F(PrintPdfTest, OneLineRecordsFillFortyNineToAPageByDefault) {
  const std::vector<Page> pages = print(oneLineRecords(200), settingsFrom("PageNum=1\r\n"));
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(printed_, 5);
  // 200 records are four pages of 49 and a last one of 4. Page index p starts at record p * 49 +
  // 1, so index 2 begins with r099.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string> names = records(pages[p]);
    ASSERT_EQ(names.size(), p < 4 ? 49u : 4u) << "page " << p + 1;
    EXPECT_EQ(names.front(), recordName(static_cast<int>(p) * 49 + 1));
    ASSERT_NE(find(pages[p], std::to_string(p + 1)), nullptr);
    EXPECT_NE(find(pages[p], "Page"), nullptr);
  }
}

TEST_F(PrintPdfTest, AThreeLineRecordAfterFortySevenLinesBeginsTheNextPage) {
  // 47 lines leave room for two of the 49. The three-line record must move as a whole, so its
  // first and third lines are both looked for on the second page.
  std::vector<std::string> lines = oneLineRecords(47);
  lines.push_back(tallRecord(3));
  const std::vector<Page> pages = print(lines, settingsFrom(""));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(records(pages[0]).size(), 47u);
  const Word* first = find(pages[1], "A" + std::string(39, 'x'));
  const Word* third = find(pages[1], "C" + std::string(39, 'x'));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->yMin - first->yMin, 2 * lineHeight_, 0.5);
}

TEST_F(PrintPdfTest, TheLastRecordThatMissesPageThreeIsPrintedOnPageFour) {
  // Three pages hold 3 * 49 = 147 records, leaving r148 alone on the fourth.
  const std::vector<Page> pages = print(oneLineRecords(148), settingsFrom(""));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(records(pages[3]), std::vector<std::string>{"r148"});
}

TEST_F(PrintPdfTest, PrintingStopsAtTheMaximumPage) {
  const std::vector<Page> pages = print(oneLineRecords(200), settingsFrom("MaxPage=2\r\n"));
  ASSERT_EQ(pages.size(), 2u);
  // Two pages of 49 end at record 98; the other 102 are dropped.
  EXPECT_EQ(records(pages[1]).back(), "r098");
}

TEST_F(PrintPdfTest, TheOffsetMovesTheTextBoxButNotTheHeader) {
  const std::vector<Page> pages =
      print(oneLineRecords(3), settingsFrom("Offset=5\r\nPageNum=1\r\n"));
  ASSERT_EQ(pages.size(), 1u);
  const Word* header = find(pages[0], "Page");
  const Word* record = find(pages[0], "r001");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_NEAR(header->xMin, kMarginPoints, 1.5);
  // Offset counts average character widths, so 5 moves the record by five of them. Measuring from
  // the header, which stays at the margin, shows that the text box alone has moved.
  EXPECT_NEAR(record->xMin - header->xMin, 5 * charWidth_, 0.5);
}

TEST_F(PrintPdfTest, LeftPutsTheHeaderAnInchDownAndTheRecordsTwoLinesBelowIt) {
  const std::vector<Page> pages =
      print(oneLineRecords(3), settingsFrom("Left=100\r\nTop=50\r\nPageNum=1\r\n"));
  ASSERT_EQ(pages.size(), 1u);
  const Word* header = find(pages[0], "Page");
  const Word* record = find(pages[0], "r001");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(record, nullptr);
  const Page plain = plainPage();
  const Word* unplaced = find(plain, "Page");
  ASSERT_NE(unplaced, nullptr);
  // Left acts on the vertical position and Top on the horizontal one, both in hundredths of an
  // inch: 100 becomes 72 points down and 50 becomes 36 points to the right, measured from the
  // header's default place.
  EXPECT_NEAR(header->yMin - unplaced->yMin, 72.0, 0.5);
  EXPECT_NEAR(header->xMin - unplaced->xMin, 36.0, 0.5);
  EXPECT_NEAR(record->yMin - header->yMin, 2 * lineHeight_, 0.5);
}

TEST_F(PrintPdfTest, TheHeaderFollowsThePageNumberBox) {
  const std::vector<Page> pages = print(oneLineRecords(3), settingsFrom("PageNum=0\r\n"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(find(pages[0], "Page"), nullptr);
  const Word* record = find(pages[0], "r001");
  ASSERT_NE(record, nullptr);
  const Page plain = plainPage();
  const Word* numbered = find(plain, "r001");
  ASSERT_NE(numbered, nullptr);
  // Turning the page number off does not pull the text up: the first record stands at the same
  // height as on a page with a header.
  EXPECT_NEAR(record->yMin, numbered->yMin, 0.1);
}

TEST_F(PrintPdfTest, ARecordTallerThanAPageIsPrintedWholeOnAPageOfItsOwn) {
  std::vector<std::string> lines = oneLineRecords(2);
  // With five lines to a page, two are taken, and eight fit neither in the remaining three nor on
  // an empty page. The tall record gets page 2 to itself, and r004 starts page 3 instead of
  // following on.
  lines.push_back(tallRecord(8));
  lines.push_back(recordName(4) + "\r\n");
  const std::vector<Page> pages = print(lines, settingsFrom("Line=5\r\n"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(records(pages[0]), (std::vector<std::string>{"r001", "r002"}));
  for (int i = 0; i < 8; ++i) {
    EXPECT_NE(find(pages[1], std::string(1, static_cast<char>('A' + i)) + std::string(39, 'x')),
              nullptr)
        << i;
  }
  EXPECT_EQ(records(pages[2]), std::vector<std::string>{"r004"});
}

TEST_F(PrintPdfTest, AnEmptySetPrintsOnePageWithItsHeaderOnly) {
  const std::vector<Page> pages = print({}, settingsFrom("PageNum=1\r\n"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(find(pages[0], "Page"), nullptr);
  EXPECT_EQ(pages[0].size(), 3u);  // "Page", ":", "1"
}

TEST_F(PrintPdfTest, JapaneseRecordsArePrintedAsText) {
  // "日本語" in CP932.
  const std::vector<Page> pages = print({"\x93\xfa\x96\x7b\x8c\xea\r\n"}, settingsFrom(""));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(find(pages[0], "日本語"), nullptr);
}

}  // namespace
}  // namespace mzrw::view
