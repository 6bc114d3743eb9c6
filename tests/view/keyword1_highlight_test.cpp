// Keyword 1 of a concordance line stands out on its own background, as the
// display option asks, and dialog 140 keeps that option and its colour.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "settings/profile.h"
#include "view/display_options_dialog.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view_fixture.h"

namespace mzrw::view {
namespace {

// A wrong number is reported with its value, but the null pointer is still returned.
template <typename T>
T* control(QWidget& dialog, int id) {
  T* found = dialog.findChild<T*>(QStringLiteral("ctl%1").arg(id));
  EXPECT_NE(found, nullptr) << id;
  return found;
}

// Red is in the low byte and blue in the third, so 0x00FF0000 becomes QColor(0, 0, 255), blue.
QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// No search runs here: the lines are put into the document, the view's state is set as a search
// would leave it, and the view is painted into an image whose character cells are then searched
// for a colour.
class Keyword1HighlightTest : public test::ViewTest {
 protected:
  // A KWIC result of "word" at column 6, line 2 without it at the column.
  std::shared_ptr<ResultDocument> concordance() {
    auto doc = ResultDocument::create();
    for (std::string line : {"      1 | abcdeword one", "      2 | abcdeother", "      3 | xyzabWORD"})
      doc->core().AddSearchLine(line);
    return doc;
  }
  static void asKwicSearch(CMzrwscrol& view, document::SearchType type = document::SearchType::Kwic) {
    view.state().searchType = type;
    view.state().keyword1 = "word";
    view.state().keyword1Group = false;
    view.state().kw1Column = 6;
    view.state().prefixFormat = 0;
  }
  // The pitch and cell width are kept with the image, since they turn a line and column into
  // pixels.
  struct Paint {
    QImage image;
    int pitch = 0;
    int cell = 0;
  };
  static Paint paint(CMzrwscrol& view) {
    // The size is set first because the image takes its size from the viewport.
    view.resize(600, 200);
    Paint out;
    out.image = QImage(view.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&out.image);
    view.paintLines(painter, out.image.size());
    out.pitch = view.viewFont().linePitch();
    out.cell = view.viewFont().cellWidth;
    return out;
  }
  // Whether the cell of `column` in `line` shows `colour` anywhere: where
  // its letter leaves room, the cell's background shows.
  static bool cellShows(const Paint& p, int line, int column, const QColor& colour) {
    for (int y = 1 + line * p.pitch; y < 1 + (line + 1) * p.pitch - 2; ++y) {
      for (int x = column * p.cell; x < (column + 1) * p.cell; ++x) {
        if (p.image.pixelColor(x, y) == colour) return true;
      }
    }
    return false;
  }
};

TEST_F(Keyword1HighlightTest, Keyword1IsDrawnOnItsColourWhereItStands) {
  CMzrwscrol view(concordance());
  asKwicSearch(view);
  const QColor mark = toQColor(view.colours().keyword1Background);
  const QColor background = toQColor(view.colours().background);
  const Paint p = paint(view);
  // "      1 | " is ten columns; keyword 1 follows five more.
  for (const int line : {0, 2}) {
    // Columns 14 and 19 border the word; finding them unmarked proves the mark covers exactly
    // columns 15 to 18. Within it, none of the normal background may remain.
    EXPECT_FALSE(cellShows(p, line, 14, mark)) << line;
    for (int column = 15; column < 19; ++column) {
      EXPECT_TRUE(cellShows(p, line, column, mark)) << line << " " << column;
      EXPECT_FALSE(cellShows(p, line, column, background)) << line << " " << column;
    }
    EXPECT_FALSE(cellShows(p, line, 19, mark)) << line;
  }
  for (int column = 0; column < 30; ++column) EXPECT_FALSE(cellShows(p, 1, column, mark));
}

TEST_F(Keyword1HighlightTest, NothingIsMarkedWhenTheOptionIsOffOrTheSetIsNoConcordance) {
  struct Case {
    const char* name;
    std::string settings;
    document::SearchType type;
  } cases[] = {
      {"option off", "[DispOption]\r\nKW1Highlight=0\r\n", document::SearchType::Kwic},
      {"KWOC lines", "", document::SearchType::Kwoc},
  };
  for (const Case& c : cases) {
    if (!c.settings.empty()) writeSettings(c.settings);
    CMzrwscrol view(concordance());
    asKwicSearch(view, c.type);
    const QColor mark = toQColor(view.colours().keyword1Background);
    const Paint p = paint(view);
    for (int column = 15; column < 19; ++column) EXPECT_FALSE(cellShows(p, 0, column, mark)) << c.name;
  }
}

// A fresh dialog shows the built-in values: option on, yellow for keyword 1, white for the Esc
// colour. Colours and option left at these defaults are not written to the settings.
TEST_F(Keyword1HighlightTest, DialogOffersTheOptionOnAndItsColourBesideTheEscColour) {
  DisplayOptionsDialog dialog;
  EXPECT_TRUE(dialog.keyword1Box()->isChecked());
  EXPECT_EQ(dialog.keyword1Colour(), kKeyword1Yellow);
  EXPECT_EQ(dialog.escColour(), kWhite);
  EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("escColour")), nullptr);
  // Unchanged, only the tab width is written.
  control<QPushButton>(dialog, 1)->click();
  EXPECT_EQ(settingsBytes(), "[DispOption]\r\nTabStop=15\r\n");
}

TEST_F(Keyword1HighlightTest, DialogStoresTheOptionAndColoursAndTheViewDrawsWithThem) {
  CMzrwscrol view(concordance());
  asKwicSearch(view);
  bool answered = false;
  // The command opens a modal dialog and returns only after it closes, so the answer is queued
  // beforehand and runs inside the dialog's own event loop.
  QTimer::singleShot(0, [&answered] {
    auto* dialog = qobject_cast<DisplayOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setKeyword1Colour(0x0000FF00);  // green
    dialog->setEscColour(0x00FF0000);        // blue
    control<QPushButton>(*dialog, 1)->click();
    // A failed ASSERT leaves only the lambda, not the test; the flag tells the test that the
    // answer ran to its end.
    answered = true;
  });
  view.runCommand(cmd::kDisplayOptions);
  ASSERT_TRUE(answered);
  // The settings are loaded from disk again, so the values must have been saved: green 0x0000FF00
  // is 65280, and blue 0x00FF0000 is 16711680, kept under HlTxtColor.
  EXPECT_EQ(settings::Profile::load(iniPath()).GetProfileString("Color", "KW1HlColor", ""), "65280");
  EXPECT_EQ(settings::Profile::load(iniPath()).GetProfileString("Color", "HlTxtColor", ""), "16711680");
  // The same view is painted again, so the new colour has to take effect without building a new
  // one.
  EXPECT_TRUE(cellShows(paint(view), 0, 15, QColor(0, 255, 0)));

  // The second visit only switches the option off. Keyword 1's colour is still the stored green,
  // so its absence afterwards is due to the option.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<DisplayOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->keyword1Box()->click();
    control<QPushButton>(*dialog, 1)->click();
  });
  view.runCommand(cmd::kDisplayOptions);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(settings::Profile::load(iniPath()).GetProfileInt("DispOption", "KW1Highlight", -1), 0);
  EXPECT_FALSE(cellShows(paint(view), 0, 15, QColor(0, 255, 0)));
}

}  // namespace
}  // namespace mzrw::view
