/*
 * Draws result sets into off-screen images and drives the view with commands, keys and menu
 * actions, then checks pixel positions, scroll ranges and the document's state. Lines go into the
 * document's core, a CMzrwscrol is built over that document, and the test renders it or runs
 * commands on it. Where a test needs settings, they are written before the view is built. The
 * shown set belongs to the document, so views of one document change together. Added commands and
 * the context menu route outlive a view, so the tests that install them also take them out.
 */
#include "view/result_view.h"

#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "view/result_document.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace mzrw::view {
namespace {

using document::ResultKind;

// writeSettings is made public here because keywordX, a free function outside the fixture, calls
// it.
class ResultViewTest : public test::ViewTest {
 public:
  using test::ViewTest::writeSettings;

 protected:
  std::shared_ptr<ResultDocument> doc_ = ResultDocument::create();

  // The elements of an initializer_list are const, so each one is copied into a modifiable string
  // before it is added. Views that are already open are refreshed once, after the whole batch.
  void addSearchLines(std::initializer_list<std::string> lines) {
    for (std::string line : lines) doc_->core().AddSearchLine(line);
    doc_->refreshViews();
  }

  // The image takes the viewport's size after the resize, which can be smaller than `size` when
  // scroll bars take room. A new QImage has undefined pixels, so the checks rely on paintLines to
  // paint the background as well as the text.
  QImage render(CMzrwscrol& view, QSize size = QSize(640, 200)) {
    view.resize(size);
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.paintLines(painter, image.size());
    return image;
  }

  // For commands the view must know: an id without a handler fails the test here instead of
  // passing as merely disabled.
  bool enabled(const CMzrwscrol& view, int id) {
    bool on = false;
    EXPECT_TRUE(view.handlesCommand(id, on)) << id;
    return on;
  }
};

// First x in row `y` whose pixel has `colour`; -1 when none.
int firstX(const QImage& image, int y, QRgb colour) {
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, y) == colour) return x;
  return -1;
}

TEST_F(ResultViewTest, DefaultFontKeepsFullWidthCharactersAtTwoColumns) {
  CMzrwscrol view(doc_);
  const ViewFont& font = view.viewFont();
  EXPECT_TRUE(font.exactColumns) << font.font.family().toStdString();
  // The division is an integer one: a height of 13 gives 13 + 1 + 1 = 15.
  EXPECT_EQ(font.linePitch(), font.charHeight + font.charHeight / 13 + 1);
}

TEST_F(ResultViewTest, KeywordOneStartsAtTheSameXForJapaneseAndEnglishLines) {
  // Highlight pieces make the keyword's first pixel easy to find.
  writeSettings("[Color]\r\nHlTxtColor=255\r\n");
  // "C:\A.TXT 12 | " prefix, then the context before the keyword: both 20
  // bytes, one in kana and kanji, the other in ASCII.
  const std::string japanese =
      "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xc5";
  const std::string english = "this is the text of ";
  ASSERT_EQ(japanese.size(), english.size());
  // The ESC bytes mark the keyword as a highlighted piece. They take no column of their own, or
  // the x expected below would be one cell further right.
  addSearchLines({"A.TXT  1 | " + japanese + "\x1b" "KW\x1b" " end",
                  "A.TXT  2 | " + english + "\x1b" "KW\x1b" " end"});
  CMzrwscrol view(doc_);
  const QImage image = render(view);
  const int pitch = view.viewFont().linePitch();
  const QRgb red = qRgb(255, 0, 0);
  // The top row of a line's cell carries the highlight but no ink.
  const int japaneseX = firstX(image, view.lineTop(0), red);
  const int englishX = firstX(image, view.lineTop(1), red);
  EXPECT_EQ(view.lineTop(1) - view.lineTop(0), pitch);
  ASSERT_GT(japaneseX, 0);
  EXPECT_EQ(japaneseX, englishX);
  // 31 columns are the 11 bytes of "A.TXT  1 | " plus the 20 bytes of context.
  EXPECT_EQ(japaneseX, 31 * view.viewFont().cellWidth);
  // Within a piece the glyphs advance by columns too.
  const QFontMetrics metrics(view.viewFont().font);
  // Ten full-width characters at two columns each make the same 20 cells as the twenty ASCII
  // characters below.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("これは日本語の文章で")),
            20 * view.viewFont().cellWidth);
  EXPECT_EQ(metrics.horizontalAdvance(QString::fromLatin1(english.c_str())),
            20 * view.viewFont().cellWidth);
}

// First x at which two renderings of one line differ; -1 when none.
int firstDifference(const QImage& a, const QImage& b, int top, int height) {
  // Columns are the outer loop, so the result is the leftmost difference in the whole band, not
  // the first one in its top row. Both images must have the same size.
  for (int x = 0; x < a.width(); ++x)
    for (int y = top; y < top + height; ++y)
      if (a.pixel(x, y) != b.pixel(x, y)) return x;
  return -1;
}

// Where keyword 1 of a concordance line starts on the screen: the first
// pixel column that changes when the keyword is blanked out.
int keywordX(ResultViewTest& test, const std::string& before, const std::string& fontSettings) {
  // Draws the same line with a given keyword. The two calls below pass seven letters and seven
  // spaces, so everything around the keyword lands in the same place and the first differing
  // column is the keyword's first ink.
  auto draw = [&](const std::string& keyword) {
    auto doc = ResultDocument::create();
    std::string line = "A.TXT  1 | " + before + keyword + " and after";
    doc->core().AddSearchLine(line);
    test.writeSettings(fontSettings);
    CMzrwscrol view(doc);
    view.resize(640, 100);
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.paintLines(painter, image.size());
    return std::make_pair(image, view.viewFont().charHeight);
  };
  const auto [withKeyword, height] = draw("Keyword");
  const auto [blank, unused] = draw("       ");
  // Row 1 is where the first visible line starts. The result is -1 when the keyword left no ink,
  // so callers check for a positive x before comparing two results, since two failures would
  // compare equal.
  return firstDifference(withKeyword, blank, 1, height);
}

const std::string kJapaneseBefore =
    "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xc5";
const std::string kEnglishBefore = "this is the text of ";

TEST_F(ResultViewTest, KeywordOneLinesUpAsDrawnInTheDefaultFont) {
  const int japanese = keywordX(*this, kJapaneseBefore, "");
  const int english = keywordX(*this, kEnglishBefore, "");
  ASSERT_GT(japanese, 0);
  EXPECT_EQ(japanese, english);
  // A symbol whose glyph is wider than two columns in the screen font (the
  // NEC sum sign) still leaves keyword 1 where it belongs.
  const int symbol = keywordX(*this, "\x87\x94" "\x87\x94" + std::string(16, 'a'), "");
  // Two symbols of two bytes and 16 letters make 20 bytes, as many as kEnglishBefore has, so the
  // keyword belongs in the same column.
  EXPECT_EQ(symbol, english);
}

TEST_F(ResultViewTest, KeywordOneLinesUpEvenInAProportionalFont) {
  // In a proportional face equal byte counts no longer give equal drawn widths, so keyword 1 has
  // to be placed by its column and not where the text before it happens to end.
  const std::string proportional =
      "[Font]\r\nDispFont=-15 0 0 0 400 0 0 0 0 0 0 0 0 0\r\nDispFontFace=DejaVu Sans\r\n";
  const int japanese = keywordX(*this, kJapaneseBefore, proportional);
  const int english = keywordX(*this, kEnglishBefore, proportional);
  ASSERT_GT(japanese, 0);
  EXPECT_EQ(japanese, english);
}

TEST(LinePitch, IsTheHeightPlusOneThirteenthPlusOne) {
  // The heights lie around the steps of the integer division: 12 gives 12 + 0 + 1 = 13, 13 gives
  // 13 + 1 + 1 = 15 and 26 gives 26 + 2 + 1 = 29.
  for (const auto& [height, pitch] : {std::pair{13, 15}, {15, 17}, {16, 18}, {26, 29}, {12, 13}}) {
    ViewFont font;
    font.charHeight = height;
    EXPECT_EQ(font.linePitch(), pitch) << height;
  }
}

TEST_F(ResultViewTest, AnEmptySetShowsOnlyTheBackground) {
  // Colour values hold red in the lowest byte and green in the next, so 65280 = 255 * 256 is pure
  // green.
  writeSettings("[Color]\r\nBkColor=65280\r\n");
  CMzrwscrol view(doc_);
  const QImage image = render(view);
  // A sample in steps of seven pixels is enough to find text or an unpainted area.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7)
      ASSERT_EQ(image.pixel(x, y), qRgb(0, 255, 0)) << x << "," << y;
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(ResultViewTest, HorizontalRangeIsTheLongestLinePlusTwoColumns) {
  std::string line(98, 'x');  // 100 bytes with its line end
  doc_->core().AddSearchLine(line);
  CMzrwscrol view(doc_);
  // The window must be narrower than the line: if everything fitted, the maximum would be 0 and
  // the sum below would be just the viewport's width.
  view.resize(300, 200);
  // The bar's maximum is the content width less the visible width, so adding the viewport gives
  // the content back: 100 bytes and two spare columns.
  EXPECT_EQ(view.horizontalScrollBar()->maximum() + view.viewport()->width(),
            102 * view.viewFont().cellWidth);
}

TEST_F(ResultViewTest, LinesAreDrawnOnePitchApartFromTheFirstVisibleOne) {
  for (int i = 0; i < 100; ++i) {
    std::string line = "line " + std::to_string(i);
    doc_->core().AddSearchLine(line);
  }
  CMzrwscrol view(doc_);
  view.resize(300, 200);
  view.scrollToLine(10);
  EXPECT_EQ(view.firstVisibleLine(), 10);
  // The first visible line starts one pixel below the viewport's top edge, whichever line it is.
  EXPECT_EQ(view.lineTop(10), 1);
  EXPECT_EQ(view.lineTop(11), 1 + view.viewFont().linePitch());
}

TEST_F(ResultViewTest, EveryLineOfALargeSetCanBeScrolledTo) {
  for (int i = 0; i < 5000; ++i) {
    std::string line = "line " + std::to_string(i);
    doc_->core().AddSearchLine(line);
  }
  CMzrwscrol view(doc_);
  view.resize(400, 300);
  view.scrollToLine(4999);
  // The bar counts lines, not pixels. With a pitch of 15, for instance, the bound is 2184, and
  // 5000 lines need a range well beyond it.
  EXPECT_GT(view.verticalScrollBar()->maximum(), 32766 / view.viewFont().linePitch());
  const int lastTop = view.lineTop(4999);
  // The last line cannot scroll up to the top of the window, so it only has to start somewhere
  // inside the viewport.
  EXPECT_GE(lastTop, 1);
  EXPECT_LT(lastTop, view.viewport()->height());
}

TEST_F(ResultViewTest, KeysMoveThroughTheSet) {
  for (int i = 0; i < 300; ++i) {
    std::string line = "line " + std::to_string(i);
    doc_->core().AddSearchLine(line);
  }
  CMzrwscrol view(doc_);
  view.resize(400, 300);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(view.firstVisibleLine(), 0);
  QTest::keyClick(&view, Qt::Key_PageDown);
  EXPECT_EQ(view.firstVisibleLine(), view.verticalScrollBar()->pageStep());
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.firstVisibleLine(), view.verticalScrollBar()->pageStep() + 1);
}

TEST_F(ResultViewTest, ShowBackAndClearFollowTheEnablingRules) {
  CMzrwscrol view(doc_);
  EXPECT_FALSE(enabled(view, cmd::kShowSearchResult));
  EXPECT_FALSE(enabled(view, cmd::kClear));
  EXPECT_FALSE(enabled(view, cmd::kEditCopy));
  addSearchLines({"one", "two"});
  // A sorted line is added with its line end, unlike the search lines. No refresh follows, so the
  // enabled states below come from the document's present contents.
  doc_->core().AddSortedLine("sorted\r\n");
  EXPECT_TRUE(enabled(view, cmd::kShowSearchResult));
  EXPECT_TRUE(enabled(view, cmd::kShowSorted));
  EXPECT_FALSE(enabled(view, cmd::kShowColloq));
  EXPECT_TRUE(enabled(view, cmd::kClear));

  view.runCommand(cmd::kShowSorted);
  EXPECT_EQ(doc_->core().currentKind(), ResultKind::Sorted);
  EXPECT_EQ(view.lineCount(), 1u);
  // Back returns to the set shown before, here the search result with its two lines.
  view.runCommand(cmd::kBack);
  EXPECT_EQ(doc_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_EQ(view.lineCount(), 2u);

  // While a search is busy, Clear answers with a message and keeps the set. The same command works
  // once the flag is down.
  run_.SearchBusy = true;
  view.runCommand(cmd::kClear);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("すみません。別の仕事に専念しております。")));
  EXPECT_EQ(view.lineCount(), 2u);
  run_.SearchBusy = false;
  view.runCommand(cmd::kClear);
  EXPECT_EQ(view.lineCount(), 0u);
}

TEST_F(ResultViewTest, StopSetsTheFlagOnlyWhileASearchRuns) {
  CMzrwscrol view(doc_);
  // With no search running the request is dropped, so no stop flag is left behind for a later
  // search to find.
  view.runCommand(cmd::kStopSearch);
  EXPECT_FALSE(run_.StopRequested);
  run_.SearchBusy = true;
  view.runCommand(cmd::kStopSearch);
  EXPECT_TRUE(run_.StopRequested);
}

TEST_F(ResultViewTest, AddedCommandsAreRoutedThroughTheView) {
  int runs = 0;
  // An added command consists of its id, a test for being enabled and the action to run.
  addViewCommand({cmd::kKwicSearch,
                  [](const CMzrwscrol& v) { return document::canKwicSearch(v.state(), false); },
                  [&runs](CMzrwscrol&) { ++runs; }});
  CMzrwscrol view(doc_);
  EXPECT_TRUE(enabled(view, cmd::kKwicSearch));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_EQ(runs, 1);
  // The action holds a reference to the local `runs`, so it must be gone before the test returns.
  removeViewCommand(cmd::kKwicSearch);
  bool on = false;
  // handlesCommand is called directly because the helper `enabled` would fail the test for an id
  // nobody handles.
  EXPECT_FALSE(view.handlesCommand(cmd::kKwicSearch, on));
}

TEST_F(ResultViewTest, ContextMenuShowsCommandsWithoutHandlerDisabled) {
  addSearchLines({"one"});
  CMzrwscrol view(doc_);
  // A menu created without a parent belongs to the caller. Its actions are found by object name,
  // "cmd" followed by the command id.
  std::unique_ptr<QMenu> menu(view.createContextMenu(nullptr));
  auto find = [&](int id) {
    return menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
  };
  ASSERT_NE(find(cmd::kEditCopy), nullptr);
  EXPECT_TRUE(find(cmd::kEditCopy)->isEnabled());
  EXPECT_TRUE(find(cmd::kShowSearchResult)->isEnabled());
  for (int id : {cmd::kContextColloq, cmd::kContextWordCount, cmd::kContextWordFrequency,
                 cmd::kContextFiler}) {
    ASSERT_NE(find(id), nullptr) << id;
    EXPECT_FALSE(find(id)->isEnabled()) << id;
  }
}

TEST_F(ResultViewTest, ContextMenuChoicesGoThroughTheInstalledRoute) {
  std::vector<int> routed;
  // The first function says whether an id is enabled and the second receives the chosen id. The
  // third is left empty.
  CMzrwscrol::setContextMenuRoute({[](int id) { return id == cmd::kFont; },
                                   [&routed](int id) { routed.push_back(id); },
                                   {}});
  CMzrwscrol view(doc_);
  std::unique_ptr<QMenu> menu(view.createContextMenu(nullptr));
  QAction* font = menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::kFont));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->isEnabled());
  EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::kEditCopy))->isEnabled());
  font->trigger();
  // The route is static and holds a reference to `routed`, so it is cleared before that vector
  // goes away.
  CMzrwscrol::setContextMenuRoute({});
  EXPECT_EQ(routed, std::vector<int>{cmd::kFont});
}

TEST_F(ResultViewTest, AnotherViewOfTheDocumentDrawsTheSpreadsheetSetWithTabStops) {
  addSearchLines({"one"});
  doc_->core().AddSpreadsheetLine("a\tb\r\n");
  CMzrwscrol first(doc_);
  CMzrwscrol second(doc_);
  second.resize(400, 100);
  const QImage before = render(second, QSize(400, 100));
  // The command goes to the first view, but the second one is rendered: it follows because both
  // show the document's current set.
  first.runCommand(cmd::kShowSpreadsheet);
  const QImage tabbed = render(second, QSize(400, 100));
  // "b" moves from column 2 to the first tab stop.
  const int w = second.viewFont().cellWidth;
  // Looks for any pixel that is not white within the first line, from fromColumn up to but not
  // including toColumn.
  auto inkIn = [&](const QImage& image, int fromColumn, int toColumn) {
    for (int x = fromColumn * w; x < toColumn * w; ++x)
      for (int y = 1; y < 1 + second.viewFont().charHeight; ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(before, 0, 1));
  EXPECT_TRUE(inkIn(tabbed, 0, 1));
  // "a" fills column 0 and the tab leaves the columns up to 14 blank, so "b" starts at column 15,
  // the default tab width.
  EXPECT_FALSE(inkIn(tabbed, 2, 15));
  EXPECT_TRUE(inkIn(tabbed, 15, 16));
}

TEST_F(ResultViewTest, TitleNumbersTheViewsOfOneDocument) {
  auto doc = ResultDocument::create(QStringLiteral("MZRW9"));
  auto first = std::make_unique<CMzrwscrol>(doc);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("MZRW9"));
  {
    CMzrwscrol second(doc);
    // The number appears on the first view too as soon as a second one exists. It goes again when
    // that view is destroyed at the end of the block.
    EXPECT_EQ(first->windowTitle(), QStringLiteral("MZRW9:1"));
    EXPECT_EQ(second.windowTitle(), QStringLiteral("MZRW9:2"));
    doc->SetTitleSuffix(QStringLiteral("「検索中」"));
    // The suffix belongs to the document's title, so it stands before the view's number.
    EXPECT_EQ(second.windowTitle(), QStringLiteral("MZRW9   「検索中」:2"));
    doc->RestoreTitle();
  }
  EXPECT_EQ(first->windowTitle(), QStringLiteral("MZRW9"));
}

}  // namespace
}  // namespace mzrw::view
