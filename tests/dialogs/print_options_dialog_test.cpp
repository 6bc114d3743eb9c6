// The print options dialog: what it opens on, the offset check, exactly the
// keys OK writes, nothing on Cancel, and the keyboard path through it.
#include "dialogs/print_options_dialog.h"

#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

using PrintOptionsDialogTest = SearchDialogTest;

// Fixes the values for missing keys: 167 is Offset, 536 Line, 537 Column and 538 MaxPage, and box
// 482 is PageNum.
TEST_F(PrintOptionsDialogTest, OpensOnTheDefaultsWhenNothingIsStored) {
  useSettings("");
  PrintOptionsDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷オプション"));
  EXPECT_EQ(text(dialog, 167), "0");
  EXPECT_EQ(text(dialog, 536), "50");
  EXPECT_EQ(text(dialog, 537), "70");
  EXPECT_EQ(text(dialog, 538), "10");
  EXPECT_FALSE(checked(dialog, 482));
}

// The fields hold text, not numbers: "40 lines" is shown whole and not cut to 40.
TEST_F(PrintOptionsDialogTest, OpensOnTheStoredTextsAsTheyStand) {
  useSettings("[Print]\r\nOffset=3\r\nLine=40 lines\r\nColumn=80\r\nMaxPage=2\r\nPageNum=1\r\n");
  PrintOptionsDialog dialog;
  EXPECT_EQ(text(dialog, 167), "3");
  EXPECT_EQ(text(dialog, 536), "40 lines");
  EXPECT_EQ(text(dialog, 537), "80");
  EXPECT_EQ(text(dialog, 538), "2");
  EXPECT_TRUE(checked(dialog, 482));
}

TEST_F(PrintOptionsDialogTest, OkWritesTheFiveKeysInTheirOrderAsTyped) {
  useSettings("");
  PrintOptionsDialog dialog;
  // 20 is the highest offset that passes. The other fields are not checked, so x and -4 reach the
  // file unchanged.
  retype(dialog, 167, "20");
  retype(dialog, 536, "x");
  retype(dialog, 537, "-4");
  retype(dialog, 538, "2");
  click(dialog, 482);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.isEmpty());
  // The keys are written in an order of their own, which is not the order of the fields on screen.
  EXPECT_EQ(settingsFile(),
            "[Print]\r\nPageNum=1\r\nOffset=20\r\nMaxPage=2\r\nColumn=-4\r\nLine=x\r\n");
}

TEST_F(PrintOptionsDialogTest, AnOffsetOutsideZeroToTwentyKeepsTheDialogOpenAndWritesNothing) {
  // The nearest values on either side of the permitted range of 0 to 20.
  for (const char* typed : {"21", "-1"}) {
    useSettings("[Print]\r\nOffset=1\r\n");
    const std::string before = settingsFile();
    // The message list is compared as a whole, so the text from the first round has to go.
    messages_.clear();
    PrintOptionsDialog dialog;
    dialog.show();
    retype(dialog, 167, typed);
    // Moves the focus away from the offset, so that finding it there afterwards shows the refusal
    // put it back.
    control<QWidget>(dialog, 538)->setFocus();
    click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible()) << typed;
    EXPECT_EQ(messages_,
              QStringList{QStringLiteral("不正な値です。0以上20以下の数字を入れてください。")});
    EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 167)) << typed;
    EXPECT_EQ(settingsFile(), before);
  }
}

TEST_F(PrintOptionsDialogTest, CancelAndEscapeWriteNothing) {
  for (const bool escape : {false, true}) {
    useSettings("[Print]\r\nLine=30\r\n");
    const std::string before = settingsFile();
    PrintOptionsDialog dialog;
    // Both a field and a box are changed before closing, so there is something that could be
    // written by mistake.
    retype(dialog, 536, "99");
    click(dialog, 482);
    if (escape) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
      click(dialog, 2);
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settingsFile(), before);
  }
}

// The walk starts at the field given the focus. Box 482 comes second, between the offset and the
// line count, despite its lower number.
TEST_F(PrintOptionsDialogTest, TabWalksTheFieldsInTheirOrderThenTheButtons) {
  useSettings("");
  PrintOptionsDialog dialog;
  dialog.show();
  control<QWidget>(dialog, 167)->setFocus();
  EXPECT_EQ(tabStops(dialog),
            QStringList({"ctl167", "ctl482", "ctl536", "ctl537", "ctl538", "ctl1", "ctl2"}));
}

TEST_F(PrintOptionsDialogTest, EnterInAFieldPressesOk) {
  useSettings("");
  PrintOptionsDialog dialog;
  retype(dialog, 538, "4");
  // The key goes to the field itself, and the dialog has to pass it on to OK.
  QTest::keyClick(control<QWidget>(dialog, 538), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(settingsFile().find("MaxPage=4\r\n"), std::string::npos);
}

// A drive entry added to the file while the dialog is open (as the README
// tells users to) survives its OK: only the dialog's keys are written, over
// the file as it is then.
TEST_F(PrintOptionsDialogTest, OkKeepsWhatWasAddedToTheFileMeanwhile) {
  useSettings("[Print]\r\nOffset=1\r\n");
  PrintOptionsDialog dialog;
  // Writes to the file directly, past the profile in memory. Binary mode keeps the line ends as
  // given, and the temporary stream closes at the end of the statement, so the text is on disk
  // before OK is pressed.
  std::ofstream(path_, std::ios::binary | std::ios::app) << "[Drives]\r\nE=/mnt/corpora\r\n";
  retype(dialog, 167, "5");
  QTest::keyClick(control<QWidget>(dialog, 167), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Offset is replaced where it stands, and the four new keys go to the end of Print, ahead of the
  // Drives section that was added.
  EXPECT_EQ(settingsFile(),
            "[Print]\r\nOffset=5\r\nPageNum=0\r\nMaxPage=10\r\nColumn=70\r\nLine=50\r\n"
            "[Drives]\r\nE=/mnt/corpora\r\n");
  // The profile in memory must know the added entry as well, not just the file.
  EXPECT_EQ(state_.profile.GetProfileString("Drives", "E"), "/mnt/corpora");
}

}  // namespace
}  // namespace mzrw::dialogs::testing
