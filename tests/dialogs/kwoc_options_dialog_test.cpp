/*
 * Checks the dialog that edits two context line counts, fields 167 and 169, and the separator box
 * 138, which are kept under [KWOCOptions]. Counts are tested against the range 0 to 5 twice, while
 * typing and again on OK, and the same message appears both times. The separator box and non-zero
 * counts exclude each other, so checking the box can raise a question whose answer decides which
 * of them gives way. Only OK writes to the settings file.
 */
#include "dialogs/kwoc_options_dialog.h"

#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// Tells the user that 0 to 5 lines are possible. The typing check and the OK check share this
// text.
const QString kRange = QStringLiteral("すみません。０行から５行までなんです");

class KwocOptionsDialogTest : public SettingsDialogTest {
 protected:
  // Types one key after the other at the end of the field.
  static void typeKeys(QWidget& dialog, int id, const QString& keys) {
    if (!dialog.isVisible()) dialog.show();
    auto* edit = control<QLineEdit>(dialog, id);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the new keys extend the existing text
    // instead of replacing it.
    edit->end(false);
    for (const QChar c : keys) {
      // Each character is sent as its own key event, so the range check sees every intermediate
      // text. The character travels in the event's text, which is why the key code can stay
      // unknown.
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
};

TEST_F(KwocOptionsDialogTest, OpensOnTheStoredCountsWithEmptyOnesAsZero) {
  // An empty value differs from a missing key in the file, but it must be shown as 0 too.
  useSettings("[KWOCOptions]\r\nContextMae=\r\nContextAto=3\r\nSepMatched=0\r\n");
  KwocOptionsDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KWOCオプション"));
  EXPECT_EQ(text(dialog, 167), "0");
  EXPECT_EQ(text(dialog, 169), "3");
  EXPECT_FALSE(checked(dialog, 138));
}

TEST_F(KwocOptionsDialogTest, ACountBeyondFiveIsRefusedAtTheKeystrokeThatMakesIt) {
  useSettings("");
  KwocOptionsDialog dialog;
  retype(dialog, 167, QStringLiteral("6"));
  EXPECT_EQ(messages_, QStringList{kRange});
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 167));

  // Drops the first field's message, so that the checks below see only what the second field
  // causes.
  messages_.clear();
  // A lone minus sign is not yet a number and passes. The "1" typed after it makes -1, which is
  // below the range and is refused at that key.
  retype(dialog, 169, QStringLiteral("-"));
  EXPECT_TRUE(messages_.isEmpty());
  typeKeys(dialog, 169, QStringLiteral("1"));
  EXPECT_EQ(messages_, QStringList{kRange});
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 169));
}

TEST_F(KwocOptionsDialogTest, OkStoresTheCountsAsTyped) {
  useSettings("[KWOCOptions]\r\nKWOrder=1\r\n");
  KwocOptionsDialog dialog;
  // Neither text is a number outside 0 to 5, so no message appears. Both are stored character for
  // character, including the leading space.
  retype(dialog, 167, QStringLiteral(" 3"));
  retype(dialog, 169, QStringLiteral("abc"));
  EXPECT_TRUE(messages_.isEmpty());
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsFile(),
            "[KWOCOptions]\r\nKWOrder=1\r\nContextMae= 3\r\nContextAto=abc\r\nSepMatched=0\r\n");
  EXPECT_EQ(dialog.choice().ContextMae, " 3");
}

TEST_F(KwocOptionsDialogTest, OkRefusesAStoredCountOutOfRangeAndCancelWritesNothing) {
  // The stored 7 raises nothing when the dialog opens, since the check runs on typing and on OK.
  // The single message expected below comes from the click on OK.
  useSettings("[KWOCOptions]\r\nContextMae=1\r\nContextAto=7\r\n");
  const std::string before = settingsFile();
  KwocOptionsDialog dialog;
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages_, QStringList{kRange});
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 169));
  click(dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(KwocOptionsDialogTest, SeparatorPerFileAsksToDropTheContextLines) {
  useSettings("[KWOCOptions]\r\nContextMae=2\r\nContextAto=1\r\n");
  KwocOptionsDialog dialog;
  // No responder is set in this test, and the question counts as agreed to: the box stays checked
  // and both counts drop to 0.
  click(dialog, 138);
  EXPECT_EQ(messages_, QStringList{QStringLiteral(
                           "すみません。マッチした行のみ出力するときだけ有効なんです\n"
                           "前後の行を出力しないようにしますか？")});
  EXPECT_TRUE(checked(dialog, 138));
  EXPECT_EQ(text(dialog, 167), "0");
  EXPECT_EQ(text(dialog, 169), "0");
}

TEST_F(KwocOptionsDialogTest, SeparatorPerFileIsClearedWhenTheQuestionIsCancelled) {
  useSettings("[KWOCOptions]\r\nContextAto=1\r\n");
  // Answers the question with Cancel. It has to be installed before the click on 138 that asks it.
  setMessageResponder([](const QString&, MessageKind, QMessageBox::StandardButtons) {
    return QMessageBox::Cancel;
  });
  KwocOptionsDialog dialog;
  click(dialog, 138);
  EXPECT_FALSE(checked(dialog, 138));
  EXPECT_EQ(text(dialog, 169), "1");
  click(dialog, 1);
  // ContextAto keeps its place in the section, and the keys that were missing are added behind it.
  // The cancelled question leaves the count at 1 and the separator at 0.
  EXPECT_EQ(settingsFile(),
            "[KWOCOptions]\r\nContextAto=1\r\nContextMae=0\r\nSepMatched=0\r\n");
}

TEST_F(KwocOptionsDialogTest, SeparatorPerFileWithoutContextLinesIsStored) {
  useSettings("");
  KwocOptionsDialog dialog;
  // Both counts open as 0, so there are no context lines to give up and no question is asked.
  click(dialog, 138);
  EXPECT_TRUE(messages_.isEmpty());
  click(dialog, 1);
  EXPECT_EQ(settingsFile(),
            "[KWOCOptions]\r\nContextMae=0\r\nContextAto=0\r\nSepMatched=1\r\n");
}

}  // namespace
}  // namespace mzrw::dialogs::testing
