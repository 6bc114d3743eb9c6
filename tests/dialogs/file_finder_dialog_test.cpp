/*
 * Checks the program file finder by working its controls: 322 is the file name, 321 the directory,
 * 320 the typed file type, 323 the files found, 319 the ready-made types, 324 the directories and
 * 149 the drives. Directory and type together decide what the file list holds, and a double-click
 * there joins directory and name into the file name. Picking a ready-made type or a directory
 * empties that name again, while typing a type keeps it. OK needs a file name, which comes back in
 * DOS form.
 */
#include "dialogs/file_finder_dialog.h"

#include <QAbstractButton>

#include "chooser_test_support.h"

namespace mzrw::dialogs {
namespace {

class FileFinder : public testing::ChooserTest {
 protected:
  void SetUp() override {
    ChooserTest::SetUp();
    makeFile("text/EDIT.EXE");
    makeFile("text/run.exe");
    // E: holds the folder text; the process works in its subfolder sub.
    mapDrive('E', "text");
    enter("text/sub");
  }
};

TEST_F(FileFinder, OpensOnTheCurrentDirectoryListingProgramFiles) {
  enter("text");
  FileFinderDialog finder;
  EXPECT_EQ(text(finder, 321), QStringLiteral("E:\\"));
  EXPECT_EQ(text(finder, 320), QStringLiteral("*.EXE"));
  EXPECT_EQ(text(finder, 322), QString());
  EXPECT_EQ(entries(finder, 323), (QStringList{"EDIT.EXE", "run.exe"}));
  EXPECT_EQ(entries(finder, 319),
            (QStringList{"*.*", "*.EXE", "*.COM", "*.BAT", "*.PIF", "*.CMD"}));
  EXPECT_EQ(entries(finder, 149), (QStringList{"[-c-]", "[-d-]", "[-e-]"}));
  EXPECT_TRUE(control<QLineEdit>(finder, 321)->isReadOnly());
}

TEST_F(FileFinder, TabVisitsTheFieldsListsAndButtonsInOrder) {
  FileFinderDialog finder;
  finder.show();
  control<QWidget>(finder, 322)->setFocus();
  EXPECT_EQ(tabChain(finder, 8), (QStringList{"ctl322", "ctl323", "ctl320", "ctl319", "ctl324",
                                             "ctl149", "ctl1", "ctl2"}));
}

TEST_F(FileFinder, AnotherDriveLeadsToItsRootNotItsCurrentDirectory) {
  FileFinderDialog finder;
  finder.show();
  EXPECT_EQ(text(finder, 321), QStringLiteral("E:\\SUB\\"));
  doubleClick(finder, 149, QStringLiteral("[-d-]"));
  EXPECT_EQ(text(finder, 321), QStringLiteral("D:\\"));
  doubleClick(finder, 149, QStringLiteral("[-e-]"));
  // The process still works in E:\SUB\, yet coming back to E: gives its root. The directory
  // chooser differs here: it returns to the current directory of the drive.
  EXPECT_EQ(text(finder, 321), QStringLiteral("E:\\"));
  EXPECT_EQ(entries(finder, 323), (QStringList{"EDIT.EXE", "run.exe"}));
}

TEST_F(FileFinder, TypedTypeListsAtOnceAndAFileJoinsTheDirectory) {
  FileFinderDialog finder;
  finder.show();
  doubleClick(finder, 324, QStringLiteral("[..]"));
  EXPECT_EQ(text(finder, 321), QStringLiteral("E:\\"));
  auto* type = control<QLineEdit>(finder, 320);
  type->clear();
  QTest::keyClicks(type, QStringLiteral("*.TXT"));
  // The list has followed the keystrokes without Return. The pattern matches both cases, and B.TXT
  // stands first.
  EXPECT_EQ(entries(finder, 323).first(), QStringLiteral("B.TXT"));
  EXPECT_TRUE(entries(finder, 323).contains(QStringLiteral("a.txt")));
  doubleClick(finder, 323, QStringLiteral("a.txt"));
  EXPECT_EQ(text(finder, 322), QStringLiteral("E:\\A.TXT"));
  // Typing the pattern again keeps the chosen file.
  QTest::keyClick(type, Qt::Key_Backspace);
  EXPECT_EQ(text(finder, 322), QStringLiteral("E:\\A.TXT"));
  click(finder, 1);
  EXPECT_EQ(finder.result(), QDialog::Accepted);
  EXPECT_EQ(finder.fileName(), "E:\\A.TXT");
}

TEST_F(FileFinder, TypeListAndDirectoriesEmptyTheFileName) {
  FileFinderDialog finder;
  finder.show();
  doubleClick(finder, 319, QStringLiteral("*.*"));
  EXPECT_EQ(text(finder, 320), QStringLiteral("*.*"));
  EXPECT_EQ(entries(finder, 323), QStringList{"deep.txt"});
  doubleClick(finder, 323, QStringLiteral("deep.txt"));
  EXPECT_EQ(text(finder, 322), QStringLiteral("E:\\SUB\\DEEP.TXT"));
  doubleClick(finder, 319, QStringLiteral("*.EXE"));
  // Unlike typing in the type edit, a pick from the type list drops the chosen file, here
  // E:\SUB\DEEP.TXT. The file list is empty because sub holds no program file.
  EXPECT_EQ(text(finder, 322), QString());
  EXPECT_TRUE(entries(finder, 323).isEmpty());
  doubleClick(finder, 324, QStringLiteral("[..]"));
  EXPECT_EQ(entries(finder, 323), (QStringList{"EDIT.EXE", "run.exe"}));
  doubleClick(finder, 323, QStringLiteral("run.exe"));
  pressEnterOn(finder, 324, QStringLiteral("[sub]"));
  EXPECT_EQ(text(finder, 321), QStringLiteral("E:\\SUB\\"));
  EXPECT_EQ(text(finder, 322), QString());
}

TEST_F(FileFinder, OkWithoutAFileIsRefusedAndTheFinderStaysOpen) {
  FileFinderDialog finder;
  finder.show();
  click(finder, 1);
  EXPECT_TRUE(finder.isVisible());
  EXPECT_NE(finder.result(), QDialog::Accepted);
  EXPECT_EQ(messages_, QStringList{QStringLiteral(
                           "実行ファイルを指定して下さい。ファイル一覧でダブルクリックしてねﾍ(^^)ﾍ")});
}

TEST_F(FileFinder, TypedFileNameShowsAndReturnsInCapitals) {
  FileFinderDialog finder;
  finder.show();
  QTest::keyClicks(control<QLineEdit>(finder, 322), QStringLiteral("c:\\tools\\edit.exe"));
  // The edit itself turns to capitals, before OK is pressed.
  EXPECT_EQ(text(finder, 322), QStringLiteral("C:\\TOOLS\\EDIT.EXE"));
  click(finder, 1);
  EXPECT_EQ(finder.fileName(), "C:\\TOOLS\\EDIT.EXE");
}

TEST_F(FileFinder, TypedNativeFileNameTakesItsDosForm) {
  FileFinderDialog finder;
  finder.show();
  control<QLineEdit>(finder, 322)->setText(QString::fromStdString(native("text/run.exe")));
  // A host path is left as typed, since capitals could name a different file where the file system
  // tells case apart. Only OK turns it into E:\RUN.EXE.
  EXPECT_EQ(text(finder, 322), QString::fromStdString(native("text/run.exe")));
  click(finder, 1);
  EXPECT_EQ(finder.fileName(), "E:\\RUN.EXE");
}

TEST_F(FileFinder, TypeWithoutCp932FormIsRefusedAndTheLastTypeStays) {
  FileFinderDialog finder;
  finder.show();
  auto* type = control<QLineEdit>(finder, 320);
  // The local variable named type hides the inherited helper of that name, so the call must be
  // qualified.
  ChooserTest::type(type, QStringLiteral("\u00e9"));
  EXPECT_EQ(type->text(), QStringLiteral("*.EXE"));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("U+00E9")));
}

}  // namespace
}  // namespace mzrw::dialogs
