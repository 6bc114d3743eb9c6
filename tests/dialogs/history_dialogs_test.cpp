/*
 * Tests the dialogs that offer earlier keywords, refine keywords, files and directories for reuse.
 * Each dialog gets its histories and preset texts in the constructor, shows sorted lists beside
 * edits, and hands the result back through getters after OK. A double-click, Return or Space on a
 * list entry copies it to the edit next to it and leaves the dialog open; OK then accepts or
 * refuses with a message. The fixture records those messages, so a test can compare the exact
 * wording. List 166 fills edit 167, and in the file dialog list 168 fills edit 169.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/file_history_dialog.h"
#include "dialogs/keyword_history_dialog.h"
#include "dialogs/refine_keyword_dialog.h"
#include "dialogs/ui_text.h"
#include "recorded_messages.h"
#include "search/histories.h"

namespace mzrw::dialogs {
namespace {

using Entries = std::vector<std::string>;

// Looks a widget up by its object name, such as ctl166, and its type. A miss fails the test but
// still returns null, because ASSERT macros cannot be used in a function that returns a value.
template <typename T>
T* control(QWidget& dialog, int id) {
  T* widget = dialog.findChild<T*>(QStringLiteral("ctl%1").arg(id));
  EXPECT_NE(widget, nullptr) << "ctl" << id;
  return widget;
}

QStringList listTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// The ASSERT ends only this helper when the window does not appear; the calling test runs on with
// the failure recorded.
void showAndWait(QWidget& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

void doubleClick(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr);
  // The click position is taken in viewport coordinates, so the row has to be scrolled into view
  // before its rectangle is read.
  list->scrollToItem(item);
  const QPoint at = list->visualItemRect(item).center();
  // The item view takes a double-click only on the item pressed before.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Every box is answered, so a failing test never waits on one.
class HistoryDialogTest : public testing::Test {
 protected:
  // As a fixture member it exists before the test body builds a dialog and outlives the dialogs
  // made there.
  RecordedMessages messages;
};
using KeywordHistoryDialogTest = HistoryDialogTest;
using RefineKeywordDialogTest = HistoryDialogTest;
using FileHistoryDialogTest = HistoryDialogTest;

void clickOk(QWidget& dialog) { QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton); }

TEST_F(KeywordHistoryDialogTest, ListsTheHistorySortedWithoutRepeats) {
  KeywordHistoryDialog dialog(nullptr, {"beta", "Alpha", "ALPHA", "", "gamma"}, "");
  showAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("キーワード履歴"));
  // Repeats are found without regard to case and the first spelling stays: Alpha is kept and ALPHA
  // dropped. The empty entry is left out.
  EXPECT_EQ(listTexts(control<QListWidget>(dialog, 166)),
            (QStringList{"Alpha", "beta", "gamma"}));
}

TEST_F(KeywordHistoryDialogTest, PresetConfirmedAtOnceComesBack) {
  KeywordHistoryDialog dialog(nullptr, {"one"}, "preset");
  showAndWait(dialog);
  EXPECT_EQ(control<QLineEdit>(dialog, 167)->text(), QStringLiteral("preset"));
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // A preset counts as a choice already made, so OK works without touching the list.
  EXPECT_EQ(dialog.chosenText(), "preset");
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(KeywordHistoryDialogTest, TypedTextWithoutPresetOrPickIsNotAChoice) {
  KeywordHistoryDialog dialog(nullptr, {"one"}, "");
  showAndWait(dialog);
  QTest::keyClicks(control<QLineEdit>(dialog, 167), QStringLiteral("typed"));
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  // The typed text alone is not enough: with an empty preset, something must first be picked from
  // the list. The dialog refuses and stays open.
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("まだ選んでないじゃない(ｰｰ;)")});
}

TEST_F(KeywordHistoryDialogTest, DoubleClickChoosesAndTheEditMayStillChangeIt) {
  KeywordHistoryDialog dialog(nullptr, {"zeta", "\x8c\xbe\x97\x74"}, "");
  showAndWait(dialog);
  QListWidget* list = control<QListWidget>(dialog, 166);
  // Sorted by bytes after folding: "zeta" (0x7A) before 言葉 (0x8C).
  doubleClick(list, 1);
  QLineEdit* edit = control<QLineEdit>(dialog, 167);
  EXPECT_EQ(edit->text(), QStringLiteral("言葉"));
  // The cursor stands at the end of the text just filled in, so the letter is appended to the
  // picked entry.
  QTest::keyClicks(edit, QStringLiteral("s"));
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The letter s may follow \x74 directly because it is not a hex digit. A letter from a to f
  // there would be read as part of the escape.
  EXPECT_EQ(dialog.chosenText(), "\x8c\xbe\x97\x74s");
}

TEST_F(KeywordHistoryDialogTest, PickedEntryWithoutUnicodeFormComesBackByteForByte) {
  // 0xF040 is in the user-defined area: it shows as a replacement only.
  const std::string stored = "ab\xf0\x40";
  KeywordHistoryDialog dialog(nullptr, {stored}, "");
  showAndWait(dialog);
  doubleClick(control<QListWidget>(dialog, 166), 0);
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Converting the replacement character back could not give the bytes F0 40, so an entry that was
  // picked and not edited has to come back from its stored form.
  EXPECT_EQ(dialog.chosenText(), stored);
}

TEST_F(KeywordHistoryDialogTest, TypedCharacterWithoutCp932FormIsRefused) {
  // The preset x makes sure a choice exists, so the refusal below can only concern the character.
  KeywordHistoryDialog dialog(nullptr, {}, "x");
  showAndWait(dialog);
  QLineEdit* edit = control<QLineEdit>(dialog, 167);
  edit->setText(QStringLiteral("caf\u00e9"));
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("U+00E9")));
}

TEST_F(KeywordHistoryDialogTest, ALongEntryComesBackWhole) {
  // QLineEdit holds 32767 characters unless told otherwise. With that limit a preset of 40000
  // would lose its last 7233.
  const std::string preset(40000, 'x');
  KeywordHistoryDialog dialog(nullptr, {}, preset);
  showAndWait(dialog);
  clickOk(dialog);
  EXPECT_EQ(dialog.chosenText(), preset);
}

TEST_F(KeywordHistoryDialogTest, EscapeCancels) {
  KeywordHistoryDialog dialog(nullptr, {}, "x");
  showAndWait(dialog);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(RefineKeywordDialogTest, AsksForARefineKeywordInItsOwnWords) {
  RefineKeywordDialog dialog(nullptr, {"kw"}, "");
  showAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("絞込みキーワード指定"));
  clickOk(dialog);
  EXPECT_EQ(messages.texts,
            QStringList{QStringLiteral("絞込み用キーワードが指定されていません。")});
  // The refusal has left the dialog usable: after picking the entry, the same OK button accepts.
  doubleClick(control<QListWidget>(dialog, 166), 0);
  clickOk(dialog);
  EXPECT_EQ(dialog.chosenText(), "kw");
}

// The file names and target directories are stored out of order on purpose of the checks below,
// which expect them sorted. Filename and Directory feed the target mode, ResFile and ResFileDir
// the response file mode.
search::Histories fileHistories() {
  search::Histories histories;
  histories.entries(search::HistoryKind::Filename) = {"B.TXT", "*.TXT"};
  histories.entries(search::HistoryKind::Directory) = {"C:\\TWO\\", "C:\\ONE\\"};
  histories.entries(search::HistoryKind::ResFile) = {"LIST.RES"};
  histories.entries(search::HistoryKind::ResFileDir) = {"C:\\RES\\"};
  return histories;
}

TEST_F(FileHistoryDialogTest, ShowsTheHistoriesOfItsMode) {
  const search::Histories histories = fileHistories();
  FileHistoryDialog targets(nullptr, FileHistoryDialog::Mode::TargetFiles,
                            histories, "A.TXT", "C:\\X\\");
  // The constructor fills the lists, so they can be read without showing the dialog. The asterisk
  // sorts before letters, which puts *.TXT ahead of B.TXT.
  EXPECT_EQ(listTexts(control<QListWidget>(targets, 168)),
            (QStringList{"*.TXT", "B.TXT"}));
  EXPECT_EQ(listTexts(control<QListWidget>(targets, 166)),
            (QStringList{"C:\\ONE\\", "C:\\TWO\\"}));
  EXPECT_EQ(control<QLineEdit>(targets, 169)->text(), QStringLiteral("A.TXT"));
  EXPECT_EQ(control<QLineEdit>(targets, 167)->text(), QStringLiteral("C:\\X\\"));

  FileHistoryDialog responses(nullptr, FileHistoryDialog::Mode::ResponseFiles,
                              histories, "", "");
  EXPECT_EQ(listTexts(control<QListWidget>(responses, 168)),
            QStringList{"LIST.RES"});
  EXPECT_EQ(listTexts(control<QListWidget>(responses, 166)),
            QStringList{"C:\\RES\\"});
}

TEST_F(FileHistoryDialogTest, DoubleClicksFillBothEditsAndOkTakesThem) {
  FileHistoryDialog dialog(nullptr, FileHistoryDialog::Mode::TargetFiles,
                           fileHistories(), "", "C:\\X\\");
  showAndWait(dialog);
  doubleClick(control<QListWidget>(dialog, 168), 1);
  doubleClick(control<QListWidget>(dialog, 166), 0);
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.fileName(), "B.TXT");
  EXPECT_EQ(dialog.directory(), "C:\\ONE\\");
}

TEST_F(FileHistoryDialogTest, TheKeyboardAlonePicksInBothListsBeforeOk) {
  FileHistoryDialog dialog(nullptr, FileHistoryDialog::Mode::TargetFiles,
                           fileHistories(), "A.TXT", "C:\\X\\");
  showAndWait(dialog);
  // Keyboard focus belongs to the active window, so the dialog is made active before the focus is
  // followed.
  QApplication::setActiveWindow(&dialog);
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, 167));
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  QListWidget* list = control<QListWidget>(dialog, 166);
  EXPECT_EQ(dialog.focusWidget(), list);
  // The list takes the focus on its first entry; Down moves to the second.
  // Return takes it and leaves the dialog open for the other list.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  // Zero is also the value of QDialog::Rejected, so it proves an open dialog only together with
  // the visibility check above.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(control<QLineEdit>(dialog, 167)->text(), QStringLiteral("C:\\TWO\\"));
  QTest::keyClick(list, Qt::Key_Tab);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  QListWidget* files = control<QListWidget>(dialog, 168);
  // Two Tabs lead from the directory list to the file list, past one control in between. Moving a
  // control in the tab order breaks this step.
  ASSERT_EQ(dialog.focusWidget(), files);
  files->setCurrentRow(1);
  QTest::keyClick(files, Qt::Key_Space);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(control<QLineEdit>(dialog, 169)->text(), QStringLiteral("B.TXT"));
  // Return anywhere else presses OK.
  QTest::keyClick(control<QLineEdit>(dialog, 169), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.directory(), "C:\\TWO\\");
  EXPECT_EQ(dialog.fileName(), "B.TXT");
}

TEST_F(KeywordHistoryDialogTest, ReturnOrSpaceOnAnEntryTakesItAndLeavesTheDialogOpen) {
  // A fresh dialog for each key keeps the first pick from standing in for the second. The key is
  // printed with a failure to tell the two rounds apart.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    KeywordHistoryDialog dialog(nullptr, {"one", "two"}, "");
    showAndWait(dialog);
    QApplication::setActiveWindow(&dialog);
    QListWidget* list = control<QListWidget>(dialog, 166);
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, key);
    EXPECT_TRUE(dialog.isVisible()) << key;
    EXPECT_EQ(control<QLineEdit>(dialog, 167)->text(), QStringLiteral("two")) << key;
    QTest::keyClick(control<QLineEdit>(dialog, 167), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << key;
    EXPECT_EQ(dialog.chosenText(), "two") << key;
  }
}

TEST_F(FileHistoryDialogTest, AnEmptyTextComesBackWhenTheOtherIsGiven) {
  FileHistoryDialog dialog(nullptr, FileHistoryDialog::Mode::TargetFiles,
                           fileHistories(), "A.TXT", "");
  showAndWait(dialog);
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.fileName(), "A.TXT");
  // One filled edit is enough for OK, and the empty directory is passed on as it is for the caller
  // to handle.
  EXPECT_EQ(dialog.directory(), "");
}

TEST_F(FileHistoryDialogTest, BothEmptyIsRefusedWithFocusOnTheDirectory) {
  FileHistoryDialog dialog(nullptr, FileHistoryDialog::Mode::ResponseFiles,
                           fileHistories(), "", "");
  showAndWait(dialog);
  QApplication::setActiveWindow(&dialog);
  // The focus is put on the file name first, so that finding it on the directory afterwards shows
  // the refusal moved it.
  control<QLineEdit>(dialog, 169)->setFocus();
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.texts.size(), 1);
  // Only the first line of the message is compared; the line break at its end shows that it is a
  // line of its own.
  EXPECT_TRUE(messages.texts[0].startsWith(
      QStringLiteral("ディレクトリ名もファイル名も指定してへんやん\n")));
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, 167));
}

}  // namespace
}  // namespace mzrw::dialogs
