// A sort or a collocation count from the main window meets the user closing
// its window or ending the program: the question of a busy window, nothing
// closes under the task, and the task ends with its whole set.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "scripted_run_control.h"

#include "app/main_frame.h"
#include "app/result_window.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/post_process_commands.h"
#include "view/result_document.h"

namespace mzrw::app {
namespace {

using document::ResultKind;
using mzrw::testing::ScriptedRunControl;

class RunningTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of other build trees out of the way.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("mzrw-task-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "corpus");
    std::ofstream(folder_ / "corpus" / "A.TXT")
        << "one word here\nanother word there\nthe word again\nword one\n";
    const std::string ini = "[Drives]\r\nD=" + (folder_ / "corpus").string() + "\r\n";
    std::ofstream((folder_ / "MZRW.INI").string(), std::ios::binary) << ini;
    state_.profile = settings::Profile::load((folder_ / "MZRW.INI").string());
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
    view::registerKwicSearchCommand();
    view::registerPostProcessCommands();
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      questions_ << text;
      return answer_;
    });
  }
  void TearDown() override {
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
    std::filesystem::remove_all(folder_);
  }

  // A search for "word", then `task` from its dialog, with `during` inside it.
  void searchThen(CMainFrame& frame, ResultWindow& window, int task,
                  std::function<void()> during) {
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(QStringLiteral("word"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      dialog->accept();
    });
    frame.clientArea()->setActiveSubWindow(&window);
    frame.dispatch(cmd::kKwicSearch);
    ASSERT_FALSE(window.document()->core().results(ResultKind::SearchResult).IsEmpty());
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->accept();
    });
    run_.duringTask = std::move(during);
    frame.dispatch(task);
  }

  std::filesystem::path folder_;
  dialogs::ProgramState state_;
  ScriptedRunControl run_;
  QStringList questions_;
  QMessageBox::StandardButton answer_ = QMessageBox::No;
};

TEST_F(RunningTaskTest, ClosingTheWindowDuringASortAsksAndNothingClosesUnderIt) {
  CMainFrame frame;
  frame.show();
  ResultWindow* window = frame.openResultWindow(view::ResultDocument::create());
  bool closed = true;
  searchThen(frame, *window, cmd::kSort, [&] { closed = window->close(); });
  EXPECT_FALSE(closed);
  EXPECT_EQ(questions_, QStringList{QStringLiteral("検索中です。続けますか？")});
  ASSERT_EQ(frame.resultWindows().size(), 1);
  // The sort does not stop half-way: the whole set is sorted and shown.
  const document::CMzrwDoc& doc = window->document()->core();
  EXPECT_EQ(doc.currentKind(), ResultKind::Sorted);
  EXPECT_EQ(doc.results(ResultKind::Sorted).GetCount(), 4u);
  EXPECT_FALSE(run_.StopRequested);
  // Once it is over the busy question is not asked again; the sorted work
  // is offered for saving, and No closes the window.
  EXPECT_TRUE(window->close());
  QApplication::processEvents();
  ASSERT_EQ(questions_.size(), 2);
  EXPECT_TRUE(questions_[1].endsWith(QStringLiteral(" への変更を保存しますか？")));
}

TEST_F(RunningTaskTest, EndingTheProgramDuringACountAsksAndEndsItOnceTheCountIsDone) {
  auto* frame = new CMainFrame;
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->show();
  ResultWindow* window = frame->openResultWindow(view::ResultDocument::create());
  bool ended = true;
  bool stillThere = false;
  searchThen(*frame, *window, cmd::kCollocation, [&] {
    ended = frame->close();
    stillThere = frame->isVisible();
  });
  EXPECT_FALSE(ended);
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(questions_, QStringList{QStringLiteral("検索中です。続けますか？")});
  // The count ran to its end before the program went.
  EXPECT_EQ(window->document()->core().currentKind(), ResultKind::Colloq);
  // The counted work is offered for saving before the end (No).
  for (int i = 0; i < 250 && frame->isVisible(); ++i) QTest::qWait(20);
  EXPECT_FALSE(frame->isVisible());
  ASSERT_EQ(questions_.size(), 2);
  EXPECT_TRUE(questions_[1].endsWith(QStringLiteral(" への変更を保存しますか？")));
  delete frame;
}

}  // namespace
}  // namespace mzrw::app
