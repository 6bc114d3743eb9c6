// Command 32768 as a user gives it: dialog 101 filled in and confirmed, the
// run into the window's document, compared line for line with mzrw-cli on
// the settings the search left behind.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "cli/cli_harness.h"
#include "dialogs/abort_dialog.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

using cli::testing::CliSandbox;
using cli::testing::sj;

struct DialogInputs {
  QString keyword1;
  QString fileName = QStringLiteral("*.TXT");
  QString directory = QStringLiteral("D:\\");
  QString keyword2;
  QString responseFile;
  QString responseDirectory = QStringLiteral("D:\\");
  // Boxes clicked before OK, by control id.
  std::vector<int> clicks;
};

DialogInputs inputsFor(const QString& keyword1,
                       const QString& fileName = QStringLiteral("*.TXT")) {
  DialogInputs inputs;
  inputs.keyword1 = keyword1;
  inputs.fileName = fileName;
  return inputs;
}

class KwicSearchFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerKwicSearchCommand();
    sandbox_.writeCorpusFile("A.TXT",
                             "最初の行です。\n言葉の意味を調べる。\nここにも言葉がある。\n");
    sandbox_.writeCorpusFile("B.TXT",
                             "An English line.\nThe word 言葉 means word.\nNothing here.\n");
    sandbox_.writeCorpusFile("C.TXT", "言葉 at the start of C.\n");
    useSettings("[Options]\nCount=1\n");
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override {
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
  }

  void useSettings(std::string_view utf8Body) {
    sandbox_.writeIni(utf8Body);
    state_.profile = settings::Profile::load(sandbox_.path("MZRW.INI"));
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    search::loadSearchSettings(state_.profile, state_.request);
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
  }

  // Fills in dialog 101 once it is open and presses "検索実行".
  void answerDialog(const DialogInputs& inputs) {
    QTimer::singleShot(0, [inputs] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(inputs.keyword1);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(inputs.fileName);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(inputs.directory);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl102"))->setText(inputs.keyword2);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl137"))->setText(inputs.responseFile);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl156"))->setText(inputs.responseDirectory);
      for (const int id : inputs.clicks) {
        dialog->findChild<QAbstractButton*>(QStringLiteral("ctl%1").arg(id))->click();
      }
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    });
  }

  std::string searchResult() const {
    std::string bytes;
    const document::CExStringList& lines =
        document_->core().results(document::ResultKind::SearchResult);
    for (const std::string& line : lines) bytes += line;
    return bytes;
  }

  // mzrw-cli on the settings file the search left: the same request.
  std::string cliResult() const {
    const cli::testing::CliRun run = sandbox_.run(
        {"--ini", sandbox_.path("MZRW.INI"), "--encoding", "cp932", "kwic"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  CliSandbox sandbox_;
  dialogs::ProgramState state_;
  dialogs::GuiRunControl run_;
  std::shared_ptr<ResultDocument> document_ = ResultDocument::create();
  QStringList messages_;
};

TEST_F(KwicSearchFlowTest, SearchThroughTheDialogGivesTheLinesOfMzrwCli) {
  CMzrwscrol view(document_);
  QStringList titles;
  bool abortShown = false;
  QObject::connect(document_.get(), &ResultDocument::titleChanged, [&] {
    titles << document_->title();
  });
  int refreshesDuringRun = 0;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    if (run_.SearchBusy) ++refreshesDuringRun;
    if (auto* abort = view.window()->findChild<dialogs::AbortDialog*>())
      abortShown = abortShown || abort->isVisible();
  });
  const QString title = document_->title();
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);

  const std::string lines = searchResult();
  EXPECT_NE(lines.find(sj("言葉の意味")), std::string::npos);
  EXPECT_NE(lines.find("Total : 4\r\n"), std::string::npos);
  EXPECT_EQ(lines, cliResult());

  ASSERT_GE(titles.size(), 2);
  EXPECT_EQ(titles.front(), title + QStringLiteral("   「検索中」"));
  EXPECT_EQ(document_->title(), title);
  EXPECT_TRUE(abortShown);
  // The window shows the lines so far after every file.
  EXPECT_GE(refreshesDuringRun, 3);
  EXPECT_EQ(view.window()->findChild<dialogs::AbortDialog*>(), nullptr);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_EQ(view.state().searchType, document::SearchType::Kwic);
  EXPECT_EQ(view.state().appendState, document::AppendState::Holding);
  // The inputs are the current settings and stored for the next start.
  EXPECT_EQ(state_.profile.GetProfileString("Setting", "Keyword1"), sj("言葉"));
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1A"), sj("言葉"));
  EXPECT_EQ(state_.profile.GetProfileString("FileHistory", "DirectoryA"), "D:\\");
  EXPECT_TRUE(state_.request.targetSpecification.empty());
  // A window holding results takes no new search until it is prepared.
  bool enabled = true;
  EXPECT_TRUE(view.handlesCommand(cmd::kKwicSearch, enabled));
  EXPECT_FALSE(enabled);
}

TEST_F(KwicSearchFlowTest, GroupKeywordsAndKeyword2BeforeKeyword1GiveTheLinesOfMzrwCli) {
  useSettings("[Options]\nCount=1\n[WordGroupNames]\nName=words|\n"
              "[WordGroup]\nwords=言葉|word\n");
  CMzrwscrol view(document_);
  // Keyword 1 is the group; keyword 2 must not stand before it.
  DialogInputs inputs = inputsFor(QStringLiteral("words"));
  inputs.keyword2 = QStringLiteral("The");
  inputs.clicks = {401, 134, 251};
  answerDialog(inputs);
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find(sj("言葉の意味")), std::string::npos);
  EXPECT_EQ(lines, cliResult());
  EXPECT_EQ(state_.options.Mae, 1);
  EXPECT_EQ(state_.profile.GetProfileInt("Setting", "Group1", 0), 1);
  // A group name is no keyword of the history; keyword 2 as a word is.
  EXPECT_FALSE(state_.profile.hasKey("History", "Keyword1A"));
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword2A"), "The");
}

TEST_F(KwicSearchFlowTest, AResponseFileAloneNamesTheTargets) {
  sandbox_.writeBytes("corpus/LIST.RES", "D:\\C.TXT\r\nD:\\A.TXT\r\n");
  CMzrwscrol view(document_);
  DialogInputs inputs = inputsFor(QStringLiteral("言葉"), QString());
  inputs.responseFile = QStringLiteral("LIST.RES");
  answerDialog(inputs);
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find("C.TXT"), std::string::npos);
  EXPECT_EQ(lines.find("B.TXT"), std::string::npos);
  EXPECT_EQ(lines, cliResult());
  EXPECT_EQ(state_.profile.GetProfileString("ResFileHistory", "ResFileA"), "LIST.RES");
  EXPECT_EQ(state_.profile.GetProfileString("Setting", "Filename"), "");
}

TEST_F(KwicSearchFlowTest, StopEndsTheRunWithTheLinesSoFar) {
  CMzrwscrol view(document_);
  int refreshes = 0;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    // After the first file: the stop command of the same window.
    if (++refreshes == 1 && run_.SearchBusy) view.runCommand(cmd::kStopSearch);
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);

  const std::string lines = searchResult();
  const std::string full = cliResult();
  EXPECT_NE(lines.find("A.TXT : 2\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("Total"), std::string::npos);
  EXPECT_LT(lines.size(), full.size());
  EXPECT_EQ(full.compare(0, lines.size(), lines), 0);
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(run_.StopRequested);
}

TEST_F(KwicSearchFlowTest, TheAbortButtonStopsTheRunAndItsDialogGoes) {
  CMzrwscrol view(document_);
  int refreshes = 0;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    if (++refreshes != 1 || !run_.SearchBusy) return;
    auto* abort = view.window()->findChild<dialogs::AbortDialog*>();
    ASSERT_NE(abort, nullptr);
    QTest::mouseClick(abort->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    EXPECT_FALSE(abort->isVisible());
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find("A.TXT : 2\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("Total"), std::string::npos);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwicSearchFlowTest, NoDialogOptionRunsWithoutTheAbortDialog) {
  useSettings("[Options]\nNoDialog=1\n");
  CMzrwscrol view(document_);
  bool abortSeen = false;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    abortSeen = abortSeen || view.window()->findChild<dialogs::AbortDialog*>() != nullptr;
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_FALSE(abortSeen);
  EXPECT_EQ(searchResult(), cliResult());
}

TEST_F(KwicSearchFlowTest, WithoutTheAbortDialogTheStopCommandStillStopsTheRun) {
  useSettings("[Options]\nNoDialog=1\nCount=1\n");
  CMzrwscrol view(document_);
  int refreshes = 0;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    if (++refreshes == 1 && run_.SearchBusy) view.runCommand(cmd::kStopSearch);
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find("A.TXT : 2\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("B.TXT"), std::string::npos);
  EXPECT_EQ(lines.find("Total"), std::string::npos);
}

TEST_F(KwicSearchFlowTest, EmptyOutcomesAreToldAndLeaveTheWindowReady) {
  CMzrwscrol view(document_);
  answerDialog(inputsFor(QStringLiteral("absent")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("見つからなかった模様です(ｰｰ;)")});
  EXPECT_EQ(view.state().appendState, document::AppendState::Ready);
  EXPECT_EQ(view.state().searchType, document::SearchType::None);

  messages_.clear();
  answerDialog(inputsFor(QStringLiteral("言葉"), QStringLiteral("NONE.TXT")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("ファイルオープンに失敗しました。(;_;)")});
}

TEST_F(KwicSearchFlowTest, SeveralSearchesKeepTheHistoryMostRecentFirst) {
  CMzrwscrol view(document_);
  for (const char* keyword : {"word", "line", "WORD"}) {
    answerDialog(inputsFor(QString::fromUtf8(keyword)));
    view.runCommand(cmd::kKwicSearch);
    view.runCommand(cmd::kPrepareToAppend);
  }
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1A"), "word");
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1B"), "line");
  EXPECT_FALSE(state_.profile.hasKey("History", "Keyword1C"));
  EXPECT_EQ(settings::Profile::load(sandbox_.path("MZRW.INI")).bytes(),
            state_.profile.bytes());
}

TEST_F(KwicSearchFlowTest, ABusyProgramRefusesTheCommandWithoutADialog) {
  CMzrwscrol view(document_);
  run_.SearchBusy = true;
  bool dialogOpened = false;
  QTimer::singleShot(0, [&dialogOpened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogOpened = true;
      modal->close();
    }
  });
  runKwicSearchCommand(view);
  QCoreApplication::processEvents();
  run_.SearchBusy = false;
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(messages_, QStringList{QStringLiteral(
                           "現在別の仕事に取り組んでおります。申し訳ありませんがもう少しお待ちください。m(__)m")});
}

}  // namespace
}  // namespace mzrw::view
