/*
 * Starts whole programs inside the test process and checks what start() leaves in the frame, the
 * state, the dialogs and the settings file. Each test first puts the settings file in place, or
 * leaves it out, then builds a Program and calls start() with arguments that begin with the
 * program name. Some checks read the file back while the program runs, others only after a block
 * has destroyed the Program, because the exit writes too.
 */
#include "app/application.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/result_window.h"
#include "view/result_document.h"
#include "dialogs/cp932_line_edit.h"
#include "dialogs/message_box.h"
#include "dialogs/recorded_messages.h"
#include "settings/profile.h"

namespace mzrw::app {
namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // MZRW_HOME has to be set, since a std::string cannot be built from the null pointer getenv
    // gives otherwise.
    path_ = std::string(std::getenv("MZRW_HOME")) + "/MZRW.INI";
    // A file left by an earlier run would be read as settings and would make mkfifo fail.
    std::remove(path_.c_str());
  }
  void TearDown() override {
    // The switch is process-wide and the first test turns it on, so later tests would inherit it.
    dialogs::setBeepsOff(false);
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(ProgramStart, OpensOneEmptyResultWindowAndWritesTheSwitches) {
  std::ofstream(path_, std::ios::binary)
      << "[Setting]\r\nKeyword1=abc\r\n[Options]\r\nBeep=0\r\n[Drives]\r\nQ=/no/such/folder\r\n"
         "[DispOption]\r\nTabStop=0\r\n";
  Program program;
  ASSERT_TRUE(program.start({QStringLiteral("mzrw"), QStringLiteral("/BI-"), QStringLiteral("-f2")}));
  ASSERT_NE(program.frame(), nullptr);
  ASSERT_EQ(program.frame()->resultWindows().size(), 1);
  EXPECT_EQ(program.frame()->resultWindows().front()->document()->core().currentResults().GetCount(), 0u);
  // The result window's menu is up.
  EXPECT_EQ(program.frame()->menuBar()->actions().size(), 10);
  EXPECT_EQ(program.state().request.keyword1, "abc");
  // A tab width of 0 and a drive naming no folder fall back.
  EXPECT_EQ(program.state().tabWidth, 15);
  // 17 is Q, counting A as 1.
  EXPECT_FALSE(program.state().drives.has(17));
  EXPECT_TRUE(dialogs::beepsOff());
  // Read back while the program still runs, so the switches were written by start() and not by the
  // exit. The default of -1 tells a missing key from a stored 0.
  const settings::Profile written = settings::Profile::load(path_);
  EXPECT_EQ(written.GetProfileInt("Options", "Beep", -1), 1);
  EXPECT_EQ(written.GetProfileInt("Options", "IgnoreCase", -1), 0);
  EXPECT_EQ(written.GetProfileInt("Options", "NoSeparator", -1), 1);
}

TEST_F(ProgramStart, ASecondStartOnTheSameSettingsFolderEndsQuietly) {
  Program first;
  ASSERT_TRUE(first.start({QStringLiteral("mzrw")}));
  Program second;
  // With /B an accepted start would write Beep, so the missing key below shows that the refused
  // one left the file alone.
  EXPECT_FALSE(second.start({QStringLiteral("mzrw"), QStringLiteral("/B")}));
  EXPECT_EQ(second.frame(), nullptr);
  // The running program is not touched.
  EXPECT_EQ(first.frame()->resultWindows().size(), 1);
  EXPECT_FALSE(settings::Profile::load(path_).hasKey("Options", "Beep"));
}

// The end of the program writes what it changed over the file as it is
// then, so a drive entry added while it ran stays.
TEST_F(ProgramStart, TheExitKeepsKeysAddedToTheFileWhileTheProgramRan) {
  std::ofstream(path_, std::ios::binary) << "[Options]\r\nBeep=0\r\n";
  {
    Program program;
    ASSERT_TRUE(program.start({QStringLiteral("mzrw")}));
    std::ofstream(path_, std::ios::binary | std::ios::app) << "[Drives]\r\nE=/mnt/corpora\r\n";
    // The loaded profile does not know the E line appended above, so writing it out whole at the
    // end of the block would lose that entry.
    program.state().profile.WriteProfileInt("Options", "Beep", 1);
  }
  const settings::Profile written = settings::Profile::load(path_);
  EXPECT_EQ(written.GetProfileString("Drives", "E"), "/mnt/corpora");
  EXPECT_EQ(written.GetProfileInt("Options", "Beep", -1), 1);
}

// A named pipe as the settings file would block the start until a writer
// came: the program says it cannot read it, starts on the defaults and
// leaves it as it is, also at the end.
TEST_F(ProgramStart, ASettingsFileThatIsNoRegularFileIsReportedAndLeftAlone) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  dialogs::RecordedMessages messages;
  {
    Program program;
    ASSERT_TRUE(program.start({QStringLiteral("mzrw"), QStringLiteral("/B")}));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.front().contains(QString::fromStdString(path_)));
    EXPECT_TRUE(messages.texts.front().contains(QStringLiteral("既定の設定で起動します")));
    EXPECT_EQ(program.frame()->resultWindows().size(), 1);
  }
  struct stat st {};
  // stat() only looks at the path, where opening a pipe for reading would wait for a writer.
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ProgramStart, DialogsAreGreyWithBlackTextAndGreyedControlsLookGreyed) {
  Program program;
  ASSERT_TRUE(program.start({QStringLiteral("mzrw")}));
  QDialog dialog;
  const QPalette palette = QApplication::palette(&dialog);
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    EXPECT_NE(palette.color(QPalette::Disabled, role), QColor(Qt::black)) << role;
}

TEST_F(ProgramStart, AltChordsInADialogEditTypeNothingAndAccessKeysStillWork) {
  Program program;
  ASSERT_TRUE(program.start({QStringLiteral("mzrw")}));
  // Declared after the program so that it is destroyed first; a frame going first would delete
  // this stack object as its child.
  QDialog dialog(program.frame());
  auto* keyword = new dialogs::Cp932LineEdit(&dialog);
  auto* other = new dialogs::Cp932LineEdit(&dialog);
  auto* label = new QLabel(QStringLiteral("ﾌｧｲﾙ名(&F)"), &dialog);
  label->setBuddy(other);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(keyword);
  layout->addWidget(label);
  layout->addWidget(other);
  dialog.show();
  // Focus changes and access keys take effect only in the active window.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  keyword->setFocus();
  for (const Qt::Key key : {Qt::Key_Q, Qt::Key_X, Qt::Key_P})
    QTest::keyClick(keyword, key, Qt::AltModifier);
  EXPECT_EQ(keyword->text(), QString());
  // The edit does take plain keys, so the empty text above is not a matter of lost focus.
  QTest::keyClicks(keyword, QStringLiteral("qx"));
  EXPECT_EQ(keyword->text(), QStringLiteral("qx"));
  QTest::keyClick(keyword, Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_EQ(keyword->text(), QStringLiteral("qx"));
}

}  // namespace
}  // namespace mzrw::app
