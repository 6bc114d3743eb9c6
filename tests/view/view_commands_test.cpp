// The view's own commands driven through their dialogs and choosers.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "view/clipboard_transfer_dialog.h"
#include "view/display_options_dialog.h"
#include "view/font_chooser_dialog.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view_fixture.h"

namespace mzrw::view {
namespace {

class ViewCommandTest : public test::ViewTest {
 protected:
  // The choosers are static, so one left installed would answer for the next test as well. They
  // are cleared before the base class takes down its own state.
  void TearDown() override {
    CMzrwscrol::setColourChooser({});
    CMzrwscrol::setFontChooser({});
    test::ViewTest::TearDown();
  }
  std::shared_ptr<ResultDocument> doc_ = ResultDocument::create();
};

// Finds a dialog's control by object name, "ctl" followed by the control id, and by type: a
// control of another class counts as not found.
template <typename T>
T* control(QWidget& dialog, int id) {
  T* found = dialog.findChild<T*>(QStringLiteral("ctl%1").arg(id));
  EXPECT_NE(found, nullptr) << id;
  return found;
}

TEST_F(ViewCommandTest, TextColourIsStoredAsDecimalColourValue) {
  CMzrwscrol view(doc_);
  // The chooser is handed the colour in use now, which is black while no setting says otherwise.
  CMzrwscrol::setColourChooser([](QWidget*, const QColor& initial) -> std::optional<QColor> {
    EXPECT_EQ(initial, QColor(Qt::black));
    return QColor(255, 0, 0);
  });
  view.runCommand(cmd::kTextColour);
  // Red is the lowest byte of a colour value, so pure red is 255. Pure blue, chosen below, is 255
  // * 65536 = 16711680.
  EXPECT_EQ(state_.profile.GetProfileString("Color", "TxtColor"), "255");
  EXPECT_EQ(view.colours().text, 255u);
  CMzrwscrol::setColourChooser([](QWidget*, const QColor&) { return QColor(0, 0, 255); });
  view.runCommand(cmd::kBackgroundColour);
  EXPECT_EQ(state_.profile.GetProfileString("Color", "BkColor"), "16711680");
  // The first colour is still in the file after the second was stored, so writing one key keeps
  // the others of its section.
  EXPECT_EQ(settingsBytes().find("TxtColor=255\r\n") != std::string::npos, true);
}

TEST_F(ViewCommandTest, CancelledChooserChangesNothing) {
  CMzrwscrol view(doc_);
  CMzrwscrol::setColourChooser([](QWidget*, const QColor&) { return std::nullopt; });
  view.runCommand(cmd::kTextColour);
  CMzrwscrol::setFontChooser(
      [](QWidget*, const QFont&, const QColor&) -> std::optional<CMzrwscrol::FontChoice> {
        return std::nullopt;
      });
  view.runCommand(cmd::kFont);
  // An empty file shows that neither cancelled chooser wrote as much as a section heading.
  EXPECT_EQ(settingsBytes(), "");
}

TEST_F(ViewCommandTest, ChosenFontIsStoredAndDrawnWith) {
  writeSettings("[Color]\r\nTxtColor=255\r\n");
  CMzrwscrol view(doc_);
  CMzrwscrol::setFontChooser([](QWidget*, const QFont&, const QColor& colour)
                                 -> std::optional<CMzrwscrol::FontChoice> {
    // The chooser offers the colour text is drawn in now.
    EXPECT_EQ(colour, QColor(255, 0, 0));
    QFont font(QStringLiteral("VL Gothic"));
    font.setPixelSize(16);
    font.setUnderline(true);
    return CMzrwscrol::FontChoice{font, colour};
  });
  view.runCommand(cmd::kFont);
  // The first number is the pixel size with a minus sign, the seventh is 1 for the underline and
  // the last is the text colour. Compare the default font's record in the next test, which has 0
  // in the seventh place.
  EXPECT_EQ(state_.profile.GetProfileString("Font", "DispFont"),
            "-16 0 0 0 400 0 1 0 128 1 2 1 1 255");
  EXPECT_EQ(state_.profile.GetProfileString("Font", "DispFontFace"), "VL Gothic");
  // The text colour chosen before stays when the chooser's colour is left.
  EXPECT_EQ(state_.profile.GetProfileString("Color", "TxtColor"), "255");
  EXPECT_EQ(view.viewFont().font.pixelSize(), 16);
  // Half of the 16 pixels: a full-width character takes two cells.
  EXPECT_EQ(view.viewFont().cellWidth, 8);
  EXPECT_TRUE(view.viewFont().exactColumns);
  // A window opened afterwards gets the new font.
  CMzrwscrol later(doc_);
  EXPECT_EQ(later.displayFont(), view.displayFont());
}

TEST_F(ViewCommandTest, ColourChosenWithTheFontBecomesTheTextColour) {
  CMzrwscrol view(doc_);
  // Hands the font back unchanged with another colour, so the colour alone accounts for what
  // changes. It must arrive in three places: the colour setting, the view's colours and the end of
  // the font record.
  CMzrwscrol::setFontChooser([](QWidget*, const QFont& font, const QColor&)
                                 -> std::optional<CMzrwscrol::FontChoice> {
    return CMzrwscrol::FontChoice{font, QColor(0, 0, 255)};
  });
  view.runCommand(cmd::kFont);
  EXPECT_EQ(state_.profile.GetProfileString("Color", "TxtColor"), "16711680");
  EXPECT_EQ(view.colours().text, 16711680u);
  EXPECT_EQ(view.displayFont().colour, 16711680u);
  EXPECT_EQ(state_.profile.GetProfileString("Font", "DispFont"),
            "-14 0 0 0 400 0 0 0 128 1 2 1 1 16711680");
}

TEST_F(ViewCommandTest, SizeLeftAsItWasInTheChooserKeepsItsPixels) {
  CMzrwscrol view(doc_);
  const int pixels = view.viewFont().font.pixelSize();
  CMzrwscrol::setFontChooser([](QWidget*, const QFont& font, const QColor& colour)
                                 -> std::optional<CMzrwscrol::FontChoice> {
    // What the chooser gives back: whole points.
    QFont points(font.family());
    // Whole points cannot express every pixel size: at 96 dpi, 14 pixels are 10.5 points.
    // Converting back would change the size although the user left it alone, so an unchanged point
    // size has to keep the old pixels.
    points.setPointSize(QFontInfo(font).pointSize());
    return CMzrwscrol::FontChoice{points, colour};
  });
  view.runCommand(cmd::kFont);
  // A height in pixels is stored as a negative number in the font record.
  EXPECT_EQ(view.displayFont().record.height, -pixels);
  EXPECT_EQ(view.viewFont().font.pixelSize(), pixels);
}

TEST_F(ViewCommandTest, FontChooserDialogHandsBackFontAndColour) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(16);
  FontChooserDialog dialog(font, QColor(1, 2, 3));
  EXPECT_EQ(dialog.selectedFont().family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(dialog.selectedColour(), QColor(1, 2, 3));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ViewCommandTest, TheFontChooserOpensInItsFieldsAndReturnThereTakesTheFont) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(16);
  FontChooserDialog dialog(font, Qt::black);
  // Should Return press the colour button, its chooser is closed at once.
  QTimer guard;
  // A colour chooser opened by the key press would run its own event loop and hold up the test.
  // The timer still fires inside that loop and can close it.
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
      colours->reject();
  });
  guard.start(20);
  dialog.show();
  // Only the active window has a focus widget, so the dialog is activated and waited for before
  // the focus is read.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // A push button with the focus would take Return for itself, so the dialog has to open with the
  // focus in a field.
  EXPECT_EQ(qobject_cast<QPushButton*>(focus), nullptr) << focus->metaObject()->className();
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ViewCommandTest, ReturnInAnyFieldOfTheFontChooserTakesTheFont) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(16);
  // This dialog is never shown and only serves to count the fields. Its children therefore count
  // as visible by isVisibleTo, since isVisible is false for all of them.
  FontChooserDialog probe(font, Qt::black);
  int fields = 0;
  for (const QWidget* child : probe.findChildren<QWidget*>()) {
    if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(&probe) &&
        qobject_cast<const QPushButton*>(child) == nullptr)
      ++fields;
  }
  // Guards the loop below, which would pass without testing anything if no field were found.
  ASSERT_GT(fields, 3);
  for (int field = 0; field < fields; ++field) {
    // Return closes the dialog, so each field gets a new one, and its widgets have to be collected
    // again.
    FontChooserDialog dialog(font, Qt::black);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QList<QWidget*> stops;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
      if (child->focusPolicy() & Qt::TabFocus && child->isVisible() &&
          qobject_cast<QPushButton*>(child) == nullptr)
        stops.append(child);
    }
    // The shown dialog must offer as many fields as the probe did, or the index would point at
    // another field or past the end.
    ASSERT_EQ(stops.size(), fields);
    stops[field]->setFocus();
    QTest::keyClick(stops[field], Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << stops[field]->metaObject()->className();
    EXPECT_FALSE(dialog.isVisible()) << field;
    // Return must take the font as it stands, without the field changing the family first.
    EXPECT_EQ(dialog.selectedFont().family(), QStringLiteral("IPAGothic"));
  }
}

TEST_F(ViewCommandTest, DisplayOptionsRefuseWidthsOutsideFourToThirty) {
  // One value just below the range, one just above it and one that is no number.
  for (const char* typed : {"3", "31", "abc"}) {
    DisplayOptionsDialog dialog;
    QLineEdit* edit = control<QLineEdit>(dialog, 167);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    edit->setText(QString::fromLatin1(typed));
    // Cleared in each pass, so that exactly one message belongs to the value being tried.
    messages_.clear();
    control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << typed;
    ASSERT_EQ(messages_.size(), 1u) << typed;
    EXPECT_EQ(messages_[0], QStringLiteral("えーーと有効範囲外です(^_^;)\n4桁以上30桁以内で指定してください"));
  }
  EXPECT_EQ(settingsBytes(), "");
}

TEST_F(ViewCommandTest, DisplayOptionsStoreTheWidthAsTyped) {
  DisplayOptionsDialog dialog;
  // The leading digits count as the width: 20 is in range and takes effect, while the setting
  // keeps the text with its trailing letters.
  control<QLineEdit>(dialog, 167)->setText(QStringLiteral("20abc"));
  control<QPushButton>(dialog, 1)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsBytes(), "[DispOption]\r\nTabStop=20abc\r\n");
  EXPECT_EQ(state_.tabWidth, 20);
}

TEST_F(ViewCommandTest, DisplayOptionsCancelWritesNothing) {
  writeSettings("[DispOption]\r\nTabStop=8\r\n");
  DisplayOptionsDialog dialog;
  QLineEdit* edit = control<QLineEdit>(dialog, 167);
  EXPECT_EQ(edit->text(), QStringLiteral("8"));
  edit->setText(QStringLiteral("12"));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsBytes(), "[DispOption]\r\nTabStop=8\r\n");
  // The field shows the stored 8, but the width in use stays at its default of 15: opening the
  // dialog does not apply the setting, and Cancel applies nothing.
  EXPECT_EQ(state_.tabWidth, 15);
}

TEST_F(ViewCommandTest, CopyWithAnEmptySetSaysThereIsNothing) {
  CMzrwscrol view(doc_);
  // The command is disabled for an empty set, yet runCommand still reaches its handler, which
  // answers with a message instead of opening the dialog.
  view.runCommand(cmd::kEditCopy);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("テキストがないから転送のしようがないよ～～(^_^;)"));
}

TEST_F(ViewCommandTest, TransferDialogCopiesUnicodeText) {
  // "言葉" in CP932 and a line of ASCII.
  ClipboardTransferDialog dialog("\x8c\xbe\x97\x74 A\r\nline two\r\n");
  QPlainTextEdit* text = control<QPlainTextEdit>(dialog, 167);
  EXPECT_TRUE(text->isReadOnly());
  // Known contents show whether a refused copy touches the clipboard.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  control<QPushButton>(dialog, 1)->click();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("転送するテキストが選択されていません(-_-ﾒ)ﾅﾒﾀﾗｲｶﾝｾﾞﾖ"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

  QTextCursor cursor = text->textCursor();
  cursor.setPosition(0);
  // Moves the cursor while the anchor stays at 0, which selects two characters. Positions count
  // characters of the decoded text, not the four CP932 bytes they came from.
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  control<QPushButton>(dialog, 1)->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("言葉"));
  EXPECT_EQ(messages_.back(), QStringLiteral("転送完了(^_^)"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ViewCommandTest, TransferDialogCopiesEverything) {
  ClipboardTransferDialog dialog("one\r\ntwo\r\n");
  // Control 397 copies the whole text without needing a selection.
  control<QPushButton>(dialog, 397)->click();
  // The text box holds lines without their CR, so the copied line ends are plain LF.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo\n"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ViewCommandTest, TransferDialogCancelLeavesTheClipboard) {
  ClipboardTransferDialog dialog("one\r\n");
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  control<QPushButton>(dialog, 2)->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ViewCommandTest, CopyOpensTheTransferDialogWithTheShownSet) {
  std::string line = "hit";
  doc_->core().AddSearchLine(line);
  CMzrwscrol view(doc_);
  QString offered;
  // The timer is set before the command, which does not return until the dialog is closed.
  // Rejecting the dialog from here lets the command finish.
  QTimer::singleShot(0, [&offered] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<ClipboardTransferDialog*>(top);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      offered = dialog->textBox()->toPlainText();
      dialog->reject();
    }
  });
  view.runCommand(cmd::kEditCopy);
  // The line was added without an end and received one in the document.
  EXPECT_EQ(offered, QStringLiteral("hit\n"));
}

TEST_F(ViewCommandTest, AfterTheTransferDialogTheKeysGoToTheViewAgain) {
  std::string line = "hit";
  doc_->core().AddSearchLine(line);
  // The three ways out of the dialog: copy the selection, copy everything, and cancel.
  for (const int button : {1, 397, 2}) {
    QWidget top;
    // The view belongs to `top` and is deleted with it at the end of each pass.
    auto* view = new CMzrwscrol(doc_, &top);
    top.resize(300, 200);
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    view->setFocus();
    QTimer::singleShot(0, [button] {
      auto* dialog = qobject_cast<ClipboardTransferDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Without a selection, button 1 would show its refusal and leave the dialog open.
      dialog->textBox()->selectAll();
      // What the window manager may do when the message box and the
      // dialog go one after the other: no window is active any more.
      QApplication::setActiveWindow(nullptr);
      control<QPushButton>(*dialog, button)->click();
    });
    view->runCommand(cmd::kEditCopy);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top)) << button;
    // An active window alone is not enough: the keys reach the view only when it has the focus
    // again.
    EXPECT_EQ(QApplication::focusWidget(), view) << button;
  }
}

TEST_F(ViewCommandTest, TransferAndDisplayOptionsDialogsOpenInTheMiddleOfTheScreen) {
  std::string line = "hit";
  doc_->core().AddSearchLine(line);
  QWidget top;
  auto* view = new CMzrwscrol(doc_, &top);
  // The window sits in the corner with its own centre near (100, 75), so a dialog centred on its
  // parent would miss the middle of a larger screen.
  top.setGeometry(0, 0, 200, 150);
  top.show();
  const QPoint middle = QApplication::primaryScreen()->availableGeometry().center();
  for (const int id : {cmd::kEditCopy, cmd::kDisplayOptions}) {
    QPoint centre;
    QTimer::singleShot(0, [&centre] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      // The frame is included because the whole window, title bar and all, is to be centred.
      centre = dialog->frameGeometry().center();
      qobject_cast<QDialog*>(dialog)->reject();
    });
    view->runCommand(id);
    // Two pixels of distance allow for rounding by one pixel in each direction.
    EXPECT_LE((centre - middle).manhattanLength(), 2) << id;
  }
}

}  // namespace
}  // namespace mzrw::view
