// A real KWIC search from the main window meets the user closing its window
// or ending the program: the question, and on "No" the run stops with the
// lines so far; nothing closes under the running search.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/result_window.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

class RunningSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test apart, also those of
    // other checkouts on the same machine.
    folder_ = std::filesystem::temp_directory_path() /
              ("mzrw-running-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "corpus");
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
      std::ofstream(folder_ / "corpus" / name) << "one word here\nanother word there\n";
    }
    const std::string ini = "[Drives]\r\nD=" + (folder_ / "corpus").string() + "\r\n";
    std::ofstream((folder_ / "MZRW.INI").string(), std::ios::binary) << ini;
    state_.profile = settings::Profile::load((folder_ / "MZRW.INI").string());
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
    view::registerKwicSearchCommand();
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

  static void answerSearchDialog() {
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(QStringLiteral("word"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      dialog->accept();
    });
  }

  // Once the first file is done, `during` runs inside the search.
  void searchWith(ResultWindow& window, CMainFrame& frame, std::function<void()> during) {
    int refreshes = 0;
    const auto connection = QObject::connect(
        window.document().get(), &view::ResultDocument::contentChanged, [&] {
          if (++refreshes == 1 && run_.SearchBusy) during();
        });
    answerSearchDialog();
    frame.clientArea()->setActiveSubWindow(&window);
    frame.dispatch(cmd::kKwicSearch);
    QObject::disconnect(connection);
  }

  std::size_t lineCount(ResultWindow& window) const {
    return window.document()->core().results(document::ResultKind::SearchResult).GetCount();
  }

  std::filesystem::path folder_;
  dialogs::ProgramState state_;
  dialogs::GuiRunControl run_;
  QStringList questions_;
  QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};

TEST_F(RunningSearchTest, ClosingTheWindowAsksAndNoStopsTheRunButKeepsTheWindow) {
  CMainFrame frame;
  frame.show();
  ResultWindow* window = frame.openResultWindow(view::ResultDocument::create());
  answer_ = QMessageBox::No;
  bool closed = true;
  searchWith(*window, frame, [&] { closed = window->close(); });
  EXPECT_FALSE(closed);
  EXPECT_EQ(questions_, QStringList{QStringLiteral("検索中です。続けますか？")});
  // Stopped after the first file: its separator and its two lines.
  EXPECT_EQ(lineCount(*window), 3u);
  ASSERT_EQ(frame.resultWindows().size(), 1);
  EXPECT_FALSE(run_.SearchBusy);
  // Once the run is over the busy question is not asked again; the lines
  // it found are offered for saving, and No closes the window.
  EXPECT_TRUE(window->close());
  QApplication::processEvents();
  ASSERT_EQ(questions_.size(), 2);
  EXPECT_TRUE(questions_[1].endsWith(QStringLiteral(" への変更を保存しますか？")));
}

TEST_F(RunningSearchTest, ClosingTheWindowAndGoingOnLetsTheRunFinish) {
  CMainFrame frame;
  frame.show();
  ResultWindow* window = frame.openResultWindow(view::ResultDocument::create());
  answer_ = QMessageBox::Yes;
  searchWith(*window, frame, [&] { EXPECT_FALSE(window->close()); });
  EXPECT_EQ(lineCount(*window), 9u);
  EXPECT_EQ(frame.resultWindows().size(), 1);
}

TEST_F(RunningSearchTest, EndingTheProgramDuringTheRunEndsItOnceTheRunHasStopped) {
  auto* frame = new CMainFrame;
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->show();
  ResultWindow* window = frame->openResultWindow(view::ResultDocument::create());
  answer_ = QMessageBox::No;
  bool ended = true;
  searchWith(*window, *frame, [&] { ended = frame->close(); });
  EXPECT_FALSE(ended);
  EXPECT_EQ(questions_, QStringList{QStringLiteral("検索中です。続けますか？")});
  EXPECT_EQ(lineCount(*window), 3u);
  // The frame looks for the end of the run on a timer of its own.
  // The lines found so far are offered for saving before the end (No).
  // Generous: a machine busy with other test programs may be slow to get
  // there, and the loop ends as soon as the frame is gone.
  for (int i = 0; i < 1500 && frame->isVisible(); ++i) QTest::qWait(20);
  EXPECT_FALSE(frame->isVisible());
  ASSERT_EQ(questions_.size(), 2);
  EXPECT_TRUE(questions_[1].endsWith(QStringLiteral(" への変更を保存しますか？")));
  delete frame;
}

}  // namespace
}  // namespace mzrw::app
