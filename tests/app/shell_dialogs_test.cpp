/*
 * Opens the options dialog and the about box and checks what they show and what closing them does.
 * For the options, useSettings() stores a settings text before the dialog is built, the boxes are
 * then read or clicked by control number, and settingsFile() gives the text that OK or Cancel left
 * behind.
 */
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/unsupported_options_dialog.h"
#include "frame_fixture.h"

namespace mzrw::app {
namespace {

class ShellDialogTest : public test::FrameTest {
 protected:
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
  // return one.
  static QCheckBox* box(QWidget& dialog, int id) {
    auto* found = dialog.findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
};

// One settings text and the boxes it should tick. Boxes 394 and 395 are ticked when ToolBar1 and
// Statusbar are 0, 393 and 531 when Toolbar2 and Save are 1. A missing key counts as 1 for the
// first two and as 0 for the others, so an empty text ticks nothing.
struct OpeningCase {
  const char* settings;
  bool box394, box393, box395, box531;
};

class UnsupportedOptionsOpening : public ShellDialogTest,
                                  public testing::WithParamInterface<OpeningCase> {};

TEST_P(UnsupportedOptionsOpening, BoxesShowTheStoredSwitches) {
  const OpeningCase& c = GetParam();
  useSettings(c.settings);
  UnsupportedOptionsDialog dialog;
  EXPECT_EQ(box(dialog, 394)->isChecked(), c.box394);
  EXPECT_EQ(box(dialog, 393)->isChecked(), c.box393);
  EXPECT_EQ(box(dialog, 395)->isChecked(), c.box395);
  EXPECT_EQ(box(dialog, 531)->isChecked(), c.box531);
}

INSTANTIATE_TEST_SUITE_P(
    ShellDialogs, UnsupportedOptionsOpening,
    testing::Values(OpeningCase{"", false, false, false, false},
                    OpeningCase{"[Display]\r\nToolBar1=0\r\n", true, false, false, false},
                    OpeningCase{"[Display]\r\nToolbar2=1\r\nStatusbar=0\r\n[WindowSize]\r\nSave=1\r\n",
                                false, true, true, true}));

TEST_F(ShellDialogTest, OkWritesTheFourKeysAsShown) {
  useSettings("[Display]\r\nToolBar1=0\r\n");
  UnsupportedOptionsDialog dialog;
  dialog.show();
  QTest::mouseClick(box(dialog, 531), Qt::LeftButton);
  dialog.findChild<QPushButton*>(QStringLiteral("ctl1"))->click();
  // The click turns Save from 0 to 1; Toolbar2 and Statusbar were not stored and are written with
  // their defaults.
  EXPECT_EQ(settingsFile(),
            "[Display]\r\nToolBar1=0\r\nToolbar2=0\r\nStatusbar=1\r\n[WindowSize]\r\nSave=1\r\n");
}

TEST_F(ShellDialogTest, OkWithoutChangesWritesTheStoredValuesAgain) {
  useSettings("[Display]\r\nToolBar1=0\r\n");
  UnsupportedOptionsDialog dialog;
  dialog.show();
  // Return on the dialog itself triggers its default button.
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(settingsFile(),
            "[Display]\r\nToolBar1=0\r\nToolbar2=0\r\nStatusbar=1\r\n[WindowSize]\r\nSave=0\r\n");
}

TEST_F(ShellDialogTest, CancelWritesNothing) {
  useSettings("[Display]\r\nToolBar1=0\r\n");
  const std::string before = settingsFile();
  UnsupportedOptionsDialog dialog;
  dialog.show();
  box(dialog, 394)->click();
  box(dialog, 393)->click();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(ShellDialogTest, AboutBoxShowsNameAndVersion) {
  AboutDialog about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("がんばろう! REZI"));
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Kotonami ver.1.03b")));
  EXPECT_TRUE(texts.contains(QStringLiteral("for Win16")));
  // And this program's own version.
  EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^mzrw [0-9]+\\.[0-9]+"))).size(), 1)
      << texts.join(QLatin1Char('|')).toStdString();
  // Shown first, as a dialog that never opened would pass the last check anyway.
  about.show();
  about.findChild<QPushButton*>(QStringLiteral("ctl1"))->click();
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace mzrw::app
