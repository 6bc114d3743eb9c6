// The external programs: the menu, the registration of a slot, the option
// and the starts of commands 111 to 115, checked on what a recording
// program receives.
#include "extprog/external_programs.h"

#include <cstdlib>
#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/recorded_arguments.h"

#include "extprog/program_menu_dialog.h"
#include "extprog/program_registration_dialog.h"
#include "extprog/program_start.h"
#include "view/view_fixture.h"

namespace mzrw::extprog {
namespace {

using mzrw::testing::recorderPath;

// Finds a child by its numeric id, so 311 looks for "ctl311". Ids are unique within one dialog
// only: 169 is a title in the menu but the program's path in the registration. The result is null
// if nothing matches.
template <typename W>
W* control(QWidget* dialog, int id) {
  return dialog->findChild<W*>(QStringLiteral("ctl%1").arg(id));
}

// Starts a recording program in place of a real tool. The child inherits MZRW_RECORD_FILE and
// writes what it received to record_, so a missing record file means that nothing was started.
class ExternalProgramsTest : public view::test::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    record_ = folder_ / "argv.txt";
    ::setenv("MZRW_RECORD_FILE", record_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("MZRW_RECORD_FILE");
    ViewTest::TearDown();
  }
  // Builds the settings section of one slot, and results can be joined for several slots. The
  // title is not part of it, since that is kept under [ExecPrograms].
  std::string slot(int k, const std::string& file,
                   const std::string& cmdLine, const std::string& dir = {}) {
    return "[ExecProg" + std::to_string(k) + "]\r\nFile=" + file + "\r\nDir=" + dir +
           "\r\nCmdLine=" + cmdLine + "\r\n";
  }
  std::vector<std::string> recorded() { return mzrw::testing::recordedLines(record_); }
  // Runs `work` on the next modal dialog once it is shown.
  void onNextDialog(std::function<void(QDialog*)> work) {
    QTimer::singleShot(0, [work] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      work(dialog);
    });
  }

  std::filesystem::path record_;
};

TEST_F(ExternalProgramsTest, TheCommandLineReachesTheProgramSplitAsAShellWouldWithNothingRun) {
  std::filesystem::create_directories(folder_ / "work dir");
  // Quotes group words and a backslash is dropped, so "a b" is one argument and \-n arrives as -n.
  // Backquotes, $( ) and $HOME stay plain text because no shell runs.
  writeSettings(slot(2, recorderPath(),
                     "-x \"a b\" 'c;$(touch gotcha)' `id` \\-n \"$HOME\" --",
                     (folder_ / "work dir").string()));
  runExternalProgramCommand(nullptr, 2);
  // The first recorded line is the working directory, followed by the arguments. canonical()
  // resolves links in the temporary path, so both sides name the folder alike.
  EXPECT_EQ(recorded(), (std::vector<std::string>{std::filesystem::canonical(folder_ / "work dir").string(), "-x", "a b",
                                                  "c;$(touch gotcha)", "`id`", "-n", "$HOME", "--"}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "work dir" / "gotcha"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ExternalProgramsTest, AFreeSlotOfACommandOpensItsRegistrationWithoutABeep) {
  writeSettings("");
  int slotShown = 0;
  onNextDialog([&](QDialog* dialog) {
    slotShown = dialog->objectName() == QStringLiteral("dlg130");
    EXPECT_EQ(control<QLineEdit>(dialog, 169)->text(), QString());
    dialog->reject();
  });
  runExternalProgramCommand(nullptr, 2);
  EXPECT_EQ(slotShown, 1);
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(ExternalProgramsTest, UnbalancedQuotesAndAMissingProgramSaySoAndStartNothing) {
  // Both slots are broken in different ways: a quote that never closes, and a program that does
  // not exist. The messages follow the order of the two runs.
  writeSettings(slot(1, recorderPath(), "'open") + slot(2, "/no/such/tool", "x"));
  EXPECT_EQ(runSlotProgram(nullptr, 1), ProgramRun::Failed);
  EXPECT_EQ(runSlotProgram(nullptr, 2), ProgramRun::Failed);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("No.1")));
  EXPECT_TRUE(messages_[1].contains(QStringLiteral("/no/such/tool")));
}

TEST_F(ExternalProgramsTest, AMissingWorkingDirectorySaysSoAndStartsNothing) {
  writeSettings(slot(1, recorderPath(), "x", (folder_ / "gone").string()));
  EXPECT_EQ(runSlotProgram(nullptr, 1), ProgramRun::Failed);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("gone")));
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(ExternalProgramsTest, ASlotThatNamesADocumentOpensItWithTheDesktopOpener) {
  // The name holds spaces, a semicolon and $( ), so it arrives whole only if it is passed as a
  // single argument.
  const std::filesystem::path document = folder_ / "-n report; $(x).txt";
  std::ofstream(document) << "text\n";
  writeSettings(slot(1, document.string(), "ignored"));
  setDocumentOpener(recorderPath());
  const ProgramRun run = runSlotProgram(nullptr, 1);
  // The opener outlasts the test, so it is reset before any check can end the function.
  setDocumentOpener({});
  EXPECT_EQ(run, ProgramRun::Started);
  const std::vector<std::string> lines = recorded();
  // Directory and document only: the slot's command line is not passed to the opener.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], document.string());
}

TEST_F(ExternalProgramsTest, AnEmptyMenuShowsEmptyTitlesAndARunOnAFreeSlotOpensItsRegistration) {
  writeSettings("");
  ProgramMenuDialog menu;
  for (int id : {167, 169, 314, 315, 316, 384}) EXPECT_EQ(control<QLineEdit>(&menu, id)->text(), QString());
  bool registration = false;
  onNextDialog([&](QDialog* dialog) {
    registration = dialog->objectName() == QStringLiteral("dlg130");
    for (int id : {167, 169, 512, 314}) EXPECT_EQ(control<QLineEdit>(dialog, id)->text(), QString());
    dialog->reject();
  });
  control<QPushButton>(&menu, 311)->click();  // No.3
  EXPECT_TRUE(registration);
}

TEST_F(ExternalProgramsTest, RegisteringWithoutATitleTakesTheProgramsFileNameShownAtOnce) {
  writeSettings("");
  ProgramMenuDialog menu;
  onNextDialog([](QDialog* dialog) {
    // Neither title nor folder is entered. The title becomes the part after the last backslash,
    // EDIT.EXE, although the backslash is no separator on this platform.
    control<QLineEdit>(dialog, 169)->setText(QStringLiteral("C:\\TOOLS\\EDIT.EXE"));
    dialog->accept();
  });
  control<QPushButton>(&menu, 306)->click();  // register slot 3
  EXPECT_EQ(control<QLineEdit>(&menu, 314)->text(), QStringLiteral("EDIT.EXE"));
  const std::string bytes = settingsBytes();
  EXPECT_NE(bytes.find("ExecProg3=EDIT.EXE\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("[ExecProg3]\r\nFile=C:\\TOOLS\\EDIT.EXE\r\nDir=\r\nCmdLine=\r\n"),
            std::string::npos)
      << bytes;
}

TEST_F(ExternalProgramsTest, AStartClosesTheMenuUnlessNoExitIsOne) {
  for (int noExit : {0, 1}) {
    // Without this, the record of the first pass could satisfy the check in the second.
    std::filesystem::remove(record_);
    writeSettings("[ExecPrograms]\r\nNoExit=" + std::to_string(noExit) + "\r\n" +
                  slot(1, recorderPath(), "one"));
    ProgramMenuDialog menu;
    // Needed because a menu that was never shown would count as closed in both passes.
    menu.show();
    control<QPushButton>(&menu, 309)->click();
    EXPECT_EQ(menu.isVisible(), noExit == 1) << noExit;
    EXPECT_EQ(recorded().back(), "one");
  }
}

TEST_F(ExternalProgramsTest, ClearThenOkAndConfirmEmptiesTheSlotAndCancelWritesNothing) {
  const std::string before = "[ExecPrograms]\r\nExecProg4=Tool\r\n" + slot(4, "/bin/true", "-v", "/tmp");
  writeSettings(before);
  {
    ProgramRegistrationDialog dialog(4);
    EXPECT_EQ(control<QLineEdit>(&dialog, 167)->text(), QStringLiteral("Tool"));
    control<QPushButton>(&dialog, 391)->click();
    dialog.reject();
    EXPECT_EQ(settingsBytes(), before);
  }
  // A new dialog reads the slot again, still full because the first was rejected. The message
  // count of 1 below also shows that rejecting asked nothing.
  ProgramRegistrationDialog dialog(4);
  control<QPushButton>(&dialog, 391)->click();
  dialog.accept();  // the fixture confirms the empty program
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("プログラムが指定されていませんがよろしいですか？"));
  const std::string bytes = settingsBytes();
  EXPECT_NE(bytes.find("ExecProg4=\r\n"), std::string::npos) << bytes;
  // Clearing keeps the section and its keys with empty values instead of removing them.
  EXPECT_NE(bytes.find("[ExecProg4]\r\nFile=\r\nDir=\r\nCmdLine=\r\n"), std::string::npos) << bytes;
}

TEST_F(ExternalProgramsTest, TheOptionWritesNoExitOnOkOnly) {
  writeSettings("");
  ProgramMenuDialog menu;
  // Both passes tick the same box and differ only in how the dialog ends, so the NoExit line can
  // come from OK alone.
  onNextDialog([](QDialog* dialog) {
    control<QCheckBox>(dialog, 392)->setChecked(true);
    dialog->reject();
  });
  control<QPushButton>(&menu, 106)->click();
  EXPECT_EQ(settingsBytes().find("NoExit"), std::string::npos);
  onNextDialog([](QDialog* dialog) {
    control<QCheckBox>(dialog, 392)->setChecked(true);
    dialog->accept();
  });
  control<QPushButton>(&menu, 106)->click();
  EXPECT_NE(settingsBytes().find("[ExecPrograms]\r\nNoExit=1\r\n"), std::string::npos) << settingsBytes();
}

}  // namespace
}  // namespace mzrw::extprog
