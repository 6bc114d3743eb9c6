// The sort, collocation, conversion and save options dialogs: what they
// open on, their click rules, exactly the keys OK writes, and nothing on
// Cancel.
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/collocation_dialog.h"
#include "dialogs/save_options_dialog.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/spreadsheet_dialog.h"
#include "dialogs/word_list_dialog.h"

#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// Boxes in the order of their places, with 290 in the middle. On the left side the number is 251
// plus the distance: 253 belongs to Mode=-2 and 255 to Mode=-4.
const std::initializer_list<int> kSortPositions = {252, 253, 254, 255, 256, 290,
                                                   257, 258, 259, 260, 261};
// The same places as for sorting, except that the middle box is 399 here. It stands for Mode=0,
// and 261 at the right end for Mode=5.
const std::initializer_list<int> kColloqPositions = {252, 253, 254, 255, 256, 399,
                                                     257, 258, 259, 260, 261};
// The list does not follow the stored mode numbers: 404 is Mode=2, while 490, second here, is
// written as Mode=3.
const std::initializer_list<int> kFormats = {402, 490, 403, 404, 489};
// One box for each of the eight keys that OK writes as 0 or 1.
const std::initializer_list<int> kSaveBoxes = {500, 501, 503, 510, 504, 505, 506, 507};

using PostProcessDialogTest = SearchDialogTest;

// Reverse and Alphabetical are both 1, which cannot both hold, and ascending (263) wins. European
// has no key, so box 474 stays off.
TEST_F(PostProcessDialogTest, SortOpensOnItsKeysWithAgreeingOrdersMadeAscending) {
  useSettings("[Sort]\r\nMode=-2\r\nReverse=1\r\nAlphabetical=1\r\nSentenceFinal=1\r\n"
              "MaxLine16=500\r\n");
  SortDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("並べ替え"));
  EXPECT_EQ(checkedOf(dialog, kSortPositions), std::vector<int>{253});
  EXPECT_EQ(checkedOf(dialog, {263, 262, 135, 474}), (std::vector<int>{263, 135}));
  EXPECT_EQ(text(dialog, 541), QStringLiteral("500"));
}

TEST_F(PostProcessDialogTest, SortOpensOnItsDefaults) {
  useSettings("");
  SortDialog dialog;
  EXPECT_EQ(checkedOf(dialog, kSortPositions), std::vector<int>{257});
  EXPECT_EQ(checkedOf(dialog, {263, 262, 135, 474}), std::vector<int>{263});
  EXPECT_EQ(text(dialog, 541), QStringLiteral("19000"));
}

// Checking a box clears the rest of the row, but unchecking the last one puts nothing in its
// place, so the row can end up empty.
TEST_F(PostProcessDialogTest, APositionBoxCheckedUnchecksTheOtherTenAndUncheckedChangesNothing) {
  useSettings("[Sort]\r\nMode=3\r\n");
  SortDialog dialog;
  click(dialog, 254);
  EXPECT_EQ(checkedOf(dialog, kSortPositions), std::vector<int>{254});
  click(dialog, 290);
  EXPECT_EQ(checkedOf(dialog, kSortPositions), std::vector<int>{290});
  click(dialog, 290);
  EXPECT_TRUE(checkedOf(dialog, kSortPositions).empty());
  // No box on: the mode stays as it was read.
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The mode is the 3 from the file; having checked 254 and 290 on the way leaves no trace in it.
  EXPECT_EQ(dialog.options().mode, 3);
  EXPECT_EQ(state_.profile.GetProfileInt("Sort", "Mode", 0), 3);
}

// Turning one order on turns the other off, yet a second click on 263 leaves both off. No box is
// checked to fill the gap, unlike the AND and NOT pair of the search dialogs.
TEST_F(PostProcessDialogTest, AscendingAndDescendingUncheckEachOtherButMayBothBeOff) {
  useSettings("");
  SortDialog dialog;
  click(dialog, 262);
  EXPECT_EQ(checkedOf(dialog, {263, 262}), std::vector<int>{262});
  click(dialog, 263);
  EXPECT_EQ(checkedOf(dialog, {263, 262}), std::vector<int>{263});
  click(dialog, 263);
  EXPECT_TRUE(checkedOf(dialog, {263, 262}).empty());
}

TEST_F(PostProcessDialogTest, SortOkWritesItsSixKeysWithALimitAbove19000Cut) {
  struct Case {
    QString typed;
    std::string stored;
  };
  // Only a number above the limit is changed: 25000 becomes 19000, while -1 and even abc are
  // stored as typed.
  for (const Case& c : {Case{QStringLiteral("25000"), "19000"}, Case{QStringLiteral("-1"), "-1"},
                        Case{QStringLiteral("abc"), "abc"}}) {
    // Each round starts from the same file, as the exact comparison below would otherwise meet the
    // Sort section of the round before.
    useSettings("[Options]\r\nBeep=0\r\n");
    SortDialog dialog;
    click(dialog, 255);
    click(dialog, 262);
    click(dialog, 474);
    retype(dialog, 541, c.typed);
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Box 255 gives Mode=-4, 262 gives Reverse=1 with Alphabetical=0, and 474 gives European=1.
    // Beep has to survive untouched in front of them.
    EXPECT_EQ(settingsFile(),
              "[Options]\r\nBeep=0\r\n[Sort]\r\nMode=-4\r\nReverse=1\r\nAlphabetical=0\r\n"
              "SentenceFinal=0\r\nEuropean=1\r\nMaxLine16=" + c.stored + "\r\n");
    // The field itself is corrected too, so after 25000 it reads 19000.
    EXPECT_EQ(text(dialog, 541), QString::fromStdString(c.stored));
  }
}

// "1e3" would be kept and read as a limit of one line.
TEST_F(PostProcessDialogTest, SortRefusesALimitWithMoreAfterItsNumber) {
  useSettings("");
  SortDialog dialog;
  retype(dialog, 541, QStringLiteral("1e3"));
  QTest::keyClick(control<QWidget>(dialog, 541), Qt::Key_Return);
  // The dialog is still open here. A QDialog that has not been closed reports 0, the same value as
  // Rejected, so the test rules out Accepted instead.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // An assertion and not an expectation, because front() on an empty list is undefined.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_.front(), QStringLiteral("値が不正です。整数を指定して下さい"));
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(PostProcessDialogTest, SortRefusesALimitTheSettingsFileCannotHold) {
  useSettings("");
  SortDialog dialog;
  // The text begins with a usable number, so it is the euro sign that causes the refusal, and the
  // message has to name that character.
  retype(dialog, 541, QStringLiteral("1€"));
  click(dialog, 1);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("€"))) << messages_.front().toStdString();
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(PostProcessDialogTest, EveryDialogWritesNothingOnCancelOrEscape) {
  // Each stored mode differs from the one clicked below, so a stray write would change the text.
  // SaveOptions has no section here and would show up as a new one.
  const std::string ini = "[Sort]\r\nMode=2\r\n[Colloq]\r\nMode=-1\r\n[SpreadSheet]\r\nMode=4\r\n";
  for (const bool escape : {false, true}) {
    useSettings(ini);
    SortDialog sort;
    CollocationDialog colloq;
    SpreadsheetDialog sheet;
    SaveOptionsDialog save;
    click(sort, 252);
    click(colloq, 399);
    click(sheet, 402);
    click(save, 501);
    // All four dialogs are open with changes pending and are closed one after another; a single
    // look at the file afterwards covers them all. The object name tells which dialog failed.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&sort, &colloq, &sheet, &save}) {
      if (escape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
      } else {
        click(*dialog, 2);
      }
      EXPECT_EQ(dialog->result(), QDialog::Rejected) << dialog->objectName().toStdString();
    }
    EXPECT_EQ(settingsFile(), ini);
  }
}

// The order follows the layout and not the control numbers: 290 sits between 256 and 257, and
// ascending (263) comes before descending (262).
TEST_F(PostProcessDialogTest, SortTabWalksThePositionsTheOrderTheOptionsTheLimitAndTheButtons) {
  useSettings("");
  SortDialog dialog;
  dialog.show();
  // The walk begins at the focused control, so the focus goes to the first position box to make
  // the expected list start there.
  control<QWidget>(dialog, 252)->setFocus();
  EXPECT_EQ(tabStops(dialog),
            QStringList({"ctl252", "ctl253", "ctl254", "ctl255", "ctl256", "ctl290", "ctl257",
                         "ctl258", "ctl259", "ctl260", "ctl261", "ctl263", "ctl262", "ctl135",
                         "ctl474", "ctl541", "ctl1", "ctl2"}));
}

// FreqOrder and Percent open boxes 407 and 532. The clicks then turn SentenceFinal (135) on and
// Percent off and move the position from 399 to 261.
TEST_F(PostProcessDialogTest, CollocationOpensOnItsKeysAndOkWritesTheFive) {
  useSettings("[Colloq]\r\nMode=0\r\nFreqOrder=1\r\nPercent=1\r\n");
  CollocationDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ｺﾛｹｰｼｮﾝ計数"));
  EXPECT_EQ(checkedOf(dialog, kColloqPositions), std::vector<int>{399});
  EXPECT_EQ(checkedOf(dialog, {135, 407, 474, 532}), (std::vector<int>{407, 532}));
  click(dialog, 261);
  EXPECT_EQ(checkedOf(dialog, kColloqPositions), std::vector<int>{261});
  click(dialog, 135);
  click(dialog, 532);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The three keys already in the file keep their places with new values, and the two that were
  // missing are added behind them.
  EXPECT_EQ(settingsFile(),
            "[Colloq]\r\nMode=5\r\nFreqOrder=1\r\nPercent=0\r\nSentenceFinal=1\r\n"
            "European=0\r\n");
  EXPECT_EQ(dialog.options().mode, 5);
}

// Mode=7 matches no format, so the dialog falls back to 402. TagInfo is read and written through
// box 533, independently of the format.
TEST_F(PostProcessDialogTest, ConversionOpensOnModeZeroForAnUnknownModeAndKeepsOneFormat) {
  useSettings("[SpreadSheet]\r\nMode=7\r\nTagInfo=1\r\n");
  SpreadsheetDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ｽﾌﾟﾚｯﾄﾞｼｰﾄで読める形式に変換"));
  EXPECT_EQ(checkedOf(dialog, kFormats), std::vector<int>{402});
  EXPECT_TRUE(checked(dialog, 533));
  click(dialog, 489);
  EXPECT_EQ(checkedOf(dialog, kFormats), std::vector<int>{489});
  click(dialog, 490);
  EXPECT_EQ(checkedOf(dialog, kFormats), std::vector<int>{490});
  click(dialog, 533);
  click(dialog, 1);
  EXPECT_EQ(settingsFile(), "[SpreadSheet]\r\nMode=3\r\nTagInfo=0\r\n");
}

// With no format checked, OK writes 0 and not the 2 it had read. The sort dialog differs here:
// with no position on, it keeps the mode from the file.
TEST_F(PostProcessDialogTest, ConversionWithNoFormatOnWritesModeZero) {
  useSettings("[SpreadSheet]\r\nMode=2\r\n");
  SpreadsheetDialog dialog;
  EXPECT_EQ(checkedOf(dialog, kFormats), std::vector<int>{404});
  click(dialog, 404);
  EXPECT_TRUE(checkedOf(dialog, kFormats).empty());
  click(dialog, 1);
  EXPECT_EQ(settingsFile(), "[SpreadSheet]\r\nMode=0\r\nTagInfo=0\r\n");
}

TEST_F(PostProcessDialogTest, SaveOptionsKeepOneChoiceStandingAndOkWritesTheEightKeys) {
  useSettings("");
  SaveOptionsDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テキストファイルへの保存に関するオプション指定"));
  EXPECT_EQ(checkedOf(dialog, kSaveBoxes), std::vector<int>{500});
  // The last checked box cannot be turned off, so at least one choice is always left.
  click(dialog, 500);
  EXPECT_EQ(checkedOf(dialog, kSaveBoxes), std::vector<int>{500});
  click(dialog, 505);
  // 503 and 505 may stand together, and either of them displaces the opening choice 500.
  click(dialog, 503);
  EXPECT_EQ(checkedOf(dialog, kSaveBoxes), (std::vector<int>{503, 505}));
  // 501 tolerates no other box, so 503 and 505 both go off.
  click(dialog, 501);
  EXPECT_EQ(checkedOf(dialog, kSaveBoxes), std::vector<int>{501});
  click(dialog, 506);
  click(dialog, 507);
  // The second click on 506 turns it off again, which is allowed because 507 is still on. That
  // leaves Spreadsheet=1 as the only key set below.
  click(dialog, 506);
  EXPECT_EQ(checkedOf(dialog, kSaveBoxes), std::vector<int>{507});
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsFile(),
            "[SaveOptions]\r\nDispOnly=0\r\nDisp=0\r\nSearchResult=0\r\nExtracted=0\r\n"
            "Sorted=0\r\nColloq=0\r\nSpreadsheet=1\r\nSaveAll=0\r\n");
}

// The encoding of saved text: CP932 unless UTF-8 is chosen, from the
// keyboard too (Alt+U, Alt+J); the key is written once a choice was made.
TEST_F(PostProcessDialogTest, SaveOptionsChooseTheEncodingOfTheSavedText) {
  useSettings("");
  {
    // The inner scope destroys this dialog before the second one is opened, so the second starts
    // from the stored encoding and has no competing window.
    SaveOptionsDialog dialog;
    EXPECT_TRUE(control<QRadioButton>(dialog, 520)->isChecked());
    dialog.show();
    dialog.activateWindow();
    // Qt delivers access keys only to the active window, so the Alt keys must wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
    // An access key clicks the button as a short animation.
    QTRY_VERIFY(control<QRadioButton>(dialog, 521)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.options().utf8);
  }
  // Encoding follows directly after the last of the eight box keys. Where no encoding was chosen,
  // as in the test above, the file ends with SaveAll.
  EXPECT_NE(settingsFile().find("SaveAll=0\r\nEncoding=utf-8\r\n"), std::string::npos)
      << settingsFile();
  SaveOptionsDialog dialog;
  EXPECT_TRUE(control<QRadioButton>(dialog, 521)->isChecked());
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_J, Qt::AltModifier);
  QTRY_VERIFY(control<QRadioButton>(dialog, 520)->isChecked());
  click(dialog, 1);
  // CP932 is also what the dialog falls back to, but once chosen it is written out, replacing the
  // stored utf-8.
  EXPECT_NE(settingsFile().find("Encoding=cp932\r\n"), std::string::npos);
}

// The word list dialog by its access keys alone: each reaches its control,
// OK writes section WordList, and no file at all is refused with the
// search's message and the focus on the file name.
TEST_F(PostProcessDialogTest, WordListDialogWorksFromTheKeyboardAndWritesItsSection) {
  useSettings("[Options]\r\nWordModel=1\r\n");
  search::SearchRequest files;
  // Leaves the dialog without a target file, so the first Enter below is refused.
  files.fileName.clear();
  WordListDialog dialog(files);
  EXPECT_TRUE(control<QRadioButton>(dialog, 901)->isChecked());
  // The word model follows section Options until the list has its own.
  EXPECT_TRUE(control<QCheckBox>(dialog, 905)->isChecked());
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Return);
  // Still open, not cancelled: an unclosed QDialog already has the value of Rejected. The message
  // and the focus checked below show the refusal.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_.front(), QStringLiteral("検索対象ファイルが指定されてません！"));
  EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(dialog, 910));
  // Typing goes to whatever has the focus, so this step also proves that the refusal left the user
  // in the file name field.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("*.TXT"));
  QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
  QTRY_VERIFY(control<QRadioButton>(dialog, 902)->isChecked());
  QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), control<QSpinBox>(dialog, 903));
  // Selects the number already in the spin box, so that 3 replaces it instead of being added to
  // its digits.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
  // Each key toggles one box. European and WordForm end up at 1, while WordModel goes from the 1
  // it took over from Options to 0.
  for (const Qt::Key key : {Qt::Key_U, Qt::Key_J, Qt::Key_B})
    QTest::keyClick(&dialog, key, Qt::AltModifier);
  // Access key clicks take effect with a delay, so Enter must not be sent before the box has
  // changed.
  QTRY_VERIFY(control<QCheckBox>(dialog, 906)->isChecked());
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The specification starts with the directory; cutting off that many characters leaves the name
  // typed above.
  EXPECT_EQ(dialog.files().targetSpecification.substr(dialog.files().directory.size()), "*.TXT");
  EXPECT_NE(settingsFile().find("[WordList]\r\nOrder=1\r\nMinFreq=3\r\nEuropean=1\r\n"
                                "WordModel=0\r\nWordForm=1\r\nSkipSymbols=0\r\n"),
            std::string::npos)
      << settingsFile();
}

}  // namespace
}  // namespace mzrw::dialogs::testing
