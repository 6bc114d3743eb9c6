/*
 * Drives the directory chooser through its widgets, which are found by control id: 157 is the path
 * edit, 148 the directory list, 149 the drive list, 405 the file list and 1 the OK button. A test
 * opens the chooser on a DOS path, double-clicks or types, then reads back the edit and the lists.
 * A double-click moves edit and lists together, while typing changes the edit alone. Tests of
 * runDirectoryChooser must queue their answer first, because that call does not return until the
 * dialog closes.
 */
#include "dialogs/directory_chooser_dialog.h"

#include <QAbstractButton>
#include <QTimer>

#include "chooser_test_support.h"
#include "dialogs/file_finder_dialog.h"

namespace mzrw::dialogs {
namespace {

using DirectoryChooser = testing::ChooserTest;

TEST_F(DirectoryChooser, OpensOnTheCurrentDirectoryWhenThePathIsEmptyOrMissing) {
  enter("text");
  for (const char* preset : {"", "D:\\NOPE\\"}) {
    DirectoryChooserDialog chooser(preset);
    EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\text\\")) << preset;
    EXPECT_EQ(entries(chooser, 148),
              (QStringList{"[..]", "[loop]", "[sub]"}))
        << preset;
    EXPECT_EQ(entries(chooser, 149), (QStringList{"[-c-]", "[-d-]"}));
    EXPECT_TRUE(entries(chooser, 405).contains(QStringLiteral("a.txt")));
  }
}

TEST_F(DirectoryChooser, TabVisitsThePathListsAndButtonsInOrder) {
  DirectoryChooserDialog chooser("D:\\");
  chooser.show();
  control<QWidget>(chooser, 157)->setFocus();
  EXPECT_EQ(tabChain(chooser, 6),
            (QStringList{"ctl157", "ctl148", "ctl405", "ctl149", "ctl1", "ctl2"}));
}

TEST_F(DirectoryChooser, ParentEntryClimbsToTheRootAndBracketedNamesGoDown) {
  DirectoryChooserDialog chooser("D:\\TEXT\\SUB\\");
  chooser.show();
  EXPECT_EQ(entries(chooser, 405), QStringList{"deep.txt"});
  doubleClick(chooser, 148, QStringLiteral("[..]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\TEXT\\"));
  doubleClick(chooser, 148, QStringLiteral("[..]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\"));
  EXPECT_FALSE(entries(chooser, 148).contains(QStringLiteral("[..]")));
  doubleClick(chooser, 148, QStringLiteral("[text]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\TEXT\\"));
  EXPECT_TRUE(entries(chooser, 405).contains(QStringLiteral("B.TXT")));
  pressEnterOn(chooser, 148, QStringLiteral("[sub]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\TEXT\\SUB\\"));
  EXPECT_TRUE(chooser.isVisible());
}

TEST_F(DirectoryChooser, OwnDriveKeepsThePathAnotherGivesThatDrivesCurrentDirectory) {
  enter("text/sub");
  DirectoryChooserDialog chooser("D:\\TEXT\\");
  chooser.show();
  doubleClick(chooser, 149, QStringLiteral("[-d-]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\TEXT\\"));
  doubleClick(chooser, 149, QStringLiteral("[-c-]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("C:\\"));
  doubleClick(chooser, 149, QStringLiteral("[-d-]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\text\\sub\\"));
  EXPECT_EQ(entries(chooser, 405), QStringList{"deep.txt"});
}

TEST_F(DirectoryChooser, TypedPathIsReturnedOnOkWithoutRefillingTheLists) {
  DirectoryChooserDialog chooser("D:\\TEXT\\");
  chooser.show();
  auto* edit = control<QLineEdit>(chooser, 157);
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("D:\\ELSEWHERE\\"));
  // [sub] belongs to D:\TEXT\, so its presence shows that the lists still describe the old
  // directory while the edit names another.
  EXPECT_TRUE(entries(chooser, 148).contains(QStringLiteral("[sub]")));
  click(chooser, 1);
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.path(), "D:\\ELSEWHERE\\");
}

TEST_F(DirectoryChooser, TheNextDoubleClickReplacesATypedPathByTheListedOne) {
  DirectoryChooserDialog chooser("D:\\TEXT\\");
  chooser.show();
  control<QLineEdit>(chooser, 157)->setText(QStringLiteral("D:\\ELSEWHERE\\"));
  doubleClick(chooser, 148, QStringLiteral("[sub]"));
  EXPECT_EQ(text(chooser, 157), QStringLiteral("D:\\TEXT\\SUB\\"));
}

TEST_F(DirectoryChooser, TypedNativePathIsReturnedInDosFormWithItsBackslash) {
  DirectoryChooserDialog chooser("D:\\");
  chooser.show();
  // The host path has no closing separator. OK maps it to its drive and adds the backslash, and
  // the folder names keep their case on disk.
  control<QLineEdit>(chooser, 157)->setText(QString::fromStdString(native("text/sub")));
  click(chooser, 1);
  EXPECT_EQ(chooser.path(), "D:\\text\\sub\\");
}

TEST_F(DirectoryChooser, PathWithoutCp932FormIsRefusedAndTheChooserStaysOpen) {
  DirectoryChooserDialog chooser("D:\\");
  chooser.show();
  control<QLineEdit>(chooser, 157)->setText(QStringLiteral("D:\\caf\u00e9\\"));
  click(chooser, 1);
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_NE(chooser.result(), QDialog::Accepted);
  // Stops the test when no message came, since front() on an empty list is undefined.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("U+00E9")));
}

// Answers the chooser that runDirectoryChooser opens.
void answerChooser(bool ok, QString* shown = nullptr) {
  // The zero timer fires once the modal dialog runs its event loop, so this must be queued before
  // runDirectoryChooser is called. The caller's QString is written during that call and must live
  // until then.
  QTimer::singleShot(0, [ok, shown] {
    auto* chooser = qobject_cast<DirectoryChooserDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    if (shown != nullptr) *shown = chooser->findChild<QLineEdit*>("ctl157")->text();
    if (!ok) return chooser->reject();
    chooser->findChild<QLineEdit*>("ctl157")->setText(QStringLiteral("D:\\TEXT\\SUB\\"));
    chooser->accept();
  });
}

TEST_F(DirectoryChooser, ButtonHandsTheFieldOverUpperCasedAndTakesThePathOnOk) {
  std::string field = "d:\\text\\";
  QString shown;
  answerChooser(true, &shown);
  EXPECT_TRUE(runDirectoryChooser(nullptr, field));
  EXPECT_EQ(shown, QStringLiteral("D:\\TEXT\\"));
  EXPECT_EQ(field, "D:\\TEXT\\SUB\\");

  field = "d:\\text\\";
  answerChooser(false);
  EXPECT_FALSE(runDirectoryChooser(nullptr, field));
}

TEST_F(DirectoryChooser, ButtonWithAnEmptyFieldStartsFromTheCurrentDirectory) {
  enter("text/sub");
  std::string field;
  QString shown;
  answerChooser(false, &shown);
  EXPECT_FALSE(runDirectoryChooser(nullptr, field));
  // Capitals again: the same empty start in a directly built chooser shows the case on disk, but
  // runDirectoryChooser shows it upper-cased.
  EXPECT_EQ(shown, QStringLiteral("D:\\TEXT\\SUB\\"));
}

}  // namespace
}  // namespace mzrw::dialogs

namespace mzrw::dialogs {
namespace {

TEST(ChoosersWithoutDrives, OpenEmptyAndStillAnswer) {
  ProgramState state;
  // C is entered with an empty folder, which leaves the drive list without entries.
  state.drives = platform::DriveTable::fromEntries({{"C", ""}});
  installProgramState(&state);
  QStringList shown;
  setMessageResponder([&shown](const QString& text, MessageKind, QMessageBox::StandardButtons) {
    shown << text;
    return QMessageBox::Ok;
  });
  DirectoryChooserDialog chooser("C:\\TEXT\\");
  EXPECT_EQ(chooser.findChild<QLineEdit*>("ctl157")->text(), QString());
  EXPECT_EQ(chooser.findChild<QListWidget*>("ctl149")->count(), 0);
  chooser.accept();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.path(), "");
  FileFinderDialog finder;
  EXPECT_EQ(finder.findChild<QListWidget*>("ctl323")->count(), 0);
  finder.accept();
  EXPECT_NE(finder.result(), QDialog::Accepted);
  // The one message comes from the finder, which refuses OK without a file; the chooser accepted
  // its empty path silently.
  EXPECT_EQ(shown.size(), 1);
  // The responder holds a reference to a local list and the program state is a local too, so both
  // are taken back before the test ends.
  setMessageResponder({});
  installProgramState(nullptr);
}

}  // namespace
}  // namespace mzrw::dialogs
