// Command 32768 as a user gives it: dialog 101 filled in and confirmed, the
// run into the window's document, compared line for line with mzrw-cli on
// the settings the search left behind.
#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "dialogs/abort_dialog.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view/search_flow_fixture.h"

namespace mzrw::view {
namespace {

using test::inputsFor;
using test::sj;

class KwicSearchFlowTest : public test::SearchFlowTest {
 protected:
  // The command is registered here because the tests reach the search through the view's command
  // dispatch.
  void SetUp() override {
    registerKwicSearchCommand();
    SearchFlowTest::SetUp();
  }
};

TEST_F(KwicSearchFlowTest, SearchThroughTheDialogGivesTheLinesOfMzrwCli) {
  CMzrwscrol view(document_);
  QStringList titles;
  bool abortShown = false;
  QObject::connect(document_.get(), &ResultDocument::titleChanged, [&] {
    titles << document_->title();
  });
  int refreshesDuringRun = 0;
  // The abort dialog exists only while the search runs and runCommand returns after it, so its
  // visibility has to be sampled from a signal sent during the run.
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    if (run_.SearchBusy) ++refreshesDuringRun;
    if (auto* abort = view.window()->findChild<dialogs::AbortDialog*>())
      abortShown = abortShown || abort->isVisible();
  });
  const QString title = document_->title();
  // The answer must be prepared before the command, which does not return until dialog and search
  // are both over.
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);

  const std::string lines = searchResult();
  EXPECT_NE(lines.find(sj("言葉の意味")), std::string::npos);
  EXPECT_NE(lines.find("Total : 4\r\n"), std::string::npos);
  // Taken after the search, since mzrw-cli runs on the settings the search has just stored.
  EXPECT_EQ(lines, cliResult());

  // The title changes at least twice, to the busy form and back. ASSERT guards the front() call
  // below, which needs a non-empty list.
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
  // The request made for this run is cleared at its end and does not carry over into the next one.
  EXPECT_TRUE(state_.request.targetSpecification.empty());
  // A window holding results takes no new search until it is prepared.
  bool enabled = true;
  // A return of true says the command is known here; `enabled` starts as true, so the false can
  // come only from the view.
  EXPECT_TRUE(view.handlesCommand(cmd::kKwicSearch, enabled));
  EXPECT_FALSE(enabled);
}

TEST_F(KwicSearchFlowTest, GroupKeywordsAndKeyword2BeforeKeyword1GiveTheLinesOfMzrwCli) {
  // The group "words" stands for either of two alternatives, so the search has to expand the name:
  // the result must contain lines with the first of them.
  useSettings("[Options]\nCount=1\n[WordGroupNames]\nName=words|\n"
              "[WordGroup]\nwords=言葉|word\n");
  CMzrwscrol view(document_);
  // Keyword 1 is the group; keyword 2 must not stand before it.
  test::DialogInputs inputs = inputsFor(QStringLiteral("words"));
  inputs.keyword2 = QStringLiteral("The");
  inputs.clicks = {401, 134, 251};
  answerDialog(inputs);
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find(sj("言葉の意味")), std::string::npos);
  EXPECT_EQ(lines, cliResult());
  // The dialog's choices must reach both places: the running options and the stored settings from
  // which mzrw-cli repeats the search.
  EXPECT_EQ(state_.options.Mae, 1);
  EXPECT_EQ(state_.profile.GetProfileInt("Setting", "Group1", 0), 1);
  // A group name is no keyword of the history; keyword 2 as a word is.
  EXPECT_FALSE(state_.profile.hasKey("History", "Keyword1A"));
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword2A"), "The");
}

// The target field is left empty, so the files come from the list alone. B.TXT is not on it and
// must be absent from the result. The list goes into its own history, and the stored Filename
// stays empty.
TEST_F(KwicSearchFlowTest, AResponseFileAloneNamesTheTargets) {
  sandbox_.writeBytes("corpus/LIST.RES", "D:\\C.TXT\r\nD:\\A.TXT\r\n");
  CMzrwscrol view(document_);
  test::DialogInputs inputs = inputsFor(QStringLiteral("言葉"), QString());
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
  // The file being searched is finished with its count line before the run ends; only the closing
  // total is missing.
  EXPECT_NE(lines.find("A.TXT : 2\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("Total"), std::string::npos);
  EXPECT_LT(lines.size(), full.size());
  // The lines must be an exact beginning of the full result, so stopping may shorten the output
  // but not alter or reorder it.
  EXPECT_EQ(full.compare(0, lines.size(), lines), 0);
  EXPECT_FALSE(run_.SearchBusy);
  // The request must be cleared with the run, or the next search would begin with a stop already
  // pending.
  EXPECT_FALSE(run_.StopRequested);
}

TEST_F(KwicSearchFlowTest, TheAbortButtonStopsTheRunAndItsDialogGoes) {
  CMzrwscrol view(document_);
  int refreshes = 0;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    // Only the first refresh of a running search presses the button; later ones find the dialog
    // already dismissed.
    if (++refreshes != 1 || !run_.SearchBusy) return;
    auto* abort = view.window()->findChild<dialogs::AbortDialog*>();
    ASSERT_NE(abort, nullptr);
    QTest::mouseClick(abort->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    // The click is handled before mouseClick returns, so the dialog must be hidden at once, while
    // the search itself has yet to wind up.
    EXPECT_FALSE(abort->isVisible());
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  const std::string lines = searchResult();
  EXPECT_NE(lines.find("A.TXT : 2\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("Total"), std::string::npos);
  // A stopped run is no failed one: neither a "not found" nor any other end message may appear.
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwicSearchFlowTest, NoDialogOptionRunsWithoutTheAbortDialog) {
  useSettings("[Options]\nNoDialog=1\n");
  CMzrwscrol view(document_);
  bool abortSeen = false;
  QObject::connect(document_.get(), &ResultDocument::contentChanged, [&] {
    // Looks for the dialog's existence, not its visibility, so one created but kept hidden would
    // fail the test too.
    abortSeen = abortSeen || view.window()->findChild<dialogs::AbortDialog*>() != nullptr;
  });
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_FALSE(abortSeen);
  EXPECT_EQ(searchResult(), cliResult());
}

// Without the dialog the stop command is the way left to end a run. It is given at the first
// refresh, after A.TXT, so nothing of B.TXT may appear.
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
  // A search without hits leaves the window Ready, so the second search below can start without
  // preparing the window first.
  EXPECT_EQ(view.state().appendState, document::AppendState::Ready);
  EXPECT_EQ(view.state().searchType, document::SearchType::None);

  // Cleared so that the next comparison sees the second search's message alone. NONE.TXT matches
  // no file, which is told differently from a search that found nothing.
  messages_.clear();
  answerDialog(inputsFor(QStringLiteral("言葉"), QStringLiteral("NONE.TXT")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("ファイルオープンに失敗しました。(;_;)")});
}

TEST_F(KwicSearchFlowTest, NamesLeftOutAreListedAfterTheEndMessages) {
  // The é in the name has no CP932 form, so the file cannot be named in a Shift-JIS result. The
  // list file adds a second cause: a pattern in a folder that does not exist.
  sandbox_.writeBytes("corpus/caf\xC3\xA9.TXT", "x\r\n");
  sandbox_.writeBytes("corpus/LIST.RES", "D:\\NOPE\\*.TXT\r\n");
  CMzrwscrol view(document_);
  test::DialogInputs inputs = inputsFor(QStringLiteral("absent"));
  inputs.responseFile = QStringLiteral("LIST.RES");
  answerDialog(inputs);
  view.runCommand(cmd::kKwicSearch);
  // The outcome comes first and the names left out follow in a separate message. The reason for
  // the missing folder is the system's own text, so it is built with strerror and not written out.
  EXPECT_EQ(messages_,
            (QStringList{QStringLiteral("見つからなかった模様です(ｰｰ;)"),
                         QStringLiteral("検索できなかったファイルやフォルダがあります。\n\n"
                                        "D:\\café.TXT: the name has no Shift-JIS (CP932) form\n"
                                        "D:\\NOPE\\*.TXT: ") +
                             QString::fromUtf8(std::strerror(ENOENT))}));

  messages_.clear();
  // These 25 names also contain é and join café.TXT from above, which makes 26 left out. Twenty
  // are listed and the last line counts the other 6. The line breaks are two after the heading and
  // one after each name: 22.
  for (int i = 0; i < 25; ++i)
    sandbox_.writeBytes("corpus/\xE2\x91\xA0" + std::to_string(i) + "\xC3\xA9.TXT", "x\r\n");
  view.runCommand(cmd::kPrepareToAppend);
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  // This search has hits, so there is no end message and the list of names is the only one.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].count(QLatin1Char('\n')), 1 + 20 + 1);  // heading, 20 names, the rest
  EXPECT_TRUE(messages_[0].endsWith(QStringLiteral("ほか 6 件"))) << messages_[0].toStdString();
}

// A file in another encoding gives the lines mzrw-cli gives, and the
// desktop names it, its encoding and its replacements after the run.
TEST_F(KwicSearchFlowTest, FilesReadInAnotherEncodingAreListedAfterTheRun) {
  // A UTF-8 byte order mark, then the keyword and "café" in UTF-8. The é has no CP932 form and is
  // half-width, so it becomes "?" and is counted as the one replaced character.
  sandbox_.writeBytes("corpus/D.TXT", "\xEF\xBB\xBF\xE8\xA8\x80\xE8\x91\x89 caf\xC3\xA9\n");
  CMzrwscrol view(document_);
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  EXPECT_NE(searchResult().find(sj("言葉 caf?")), std::string::npos);
  EXPECT_EQ(searchResult(), cliResult());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0],
            QStringLiteral("Shift-JIS (CP932) 以外の文字コードで読んだファイルや、置き換えた文字のあるファイルがあります。\n"
                           "Shift-JIS にない文字は、全角なら〓、半角なら ? になっています。\n\n"
                           "D:\\D.TXT: read as UTF-8 (byte order mark); 1 character without a "
                           "CP932 form replaced by 〓 or ?"));
}

// The run stops at the cap as it always has, and then says so, naming the
// key that raises it.
TEST_F(KwicSearchFlowTest, TheLineCapSaysItCutTheResults) {
  useSettings("[Options]\nCount=1\nMaxLine16=3\n");
  CMzrwscrol view(document_);
  answerDialog(inputsFor(QStringLiteral("言葉")));
  view.runCommand(cmd::kKwicSearch);
  // The corpus has more hits than the cap allows, so exactly three lines are kept and the message
  // repeats that number. mzrw-cli reads the same key and must cut at the same line.
  EXPECT_EQ(document_->core().results(document::ResultKind::SearchResult).GetCount(), 3u);
  EXPECT_EQ(messages_, QStringList{QStringLiteral(
                           "line cap reached: 3 lines kept; raise Options/MaxLine16")});
  EXPECT_EQ(searchResult(), cliResult());
}

TEST_F(KwicSearchFlowTest, SeveralSearchesKeepTheHistoryMostRecentFirst) {
  CMzrwscrol view(document_);
  // "WORD" differs from the first keyword in case only. It moves that entry to the front instead
  // of adding a third, and the entry keeps its first spelling: A is "word", B is "line", and C
  // does not exist.
  for (const char* keyword : {"word", "line", "WORD"}) {
    answerDialog(inputsFor(QString::fromUtf8(keyword)));
    view.runCommand(cmd::kKwicSearch);
    // A window holding results refuses another search, so it is prepared after each one.
    view.runCommand(cmd::kPrepareToAppend);
  }
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1A"), "word");
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1B"), "line");
  EXPECT_FALSE(state_.profile.hasKey("History", "Keyword1C"));
  // The file on disk must equal the profile in memory byte for byte, so nothing of the history
  // waits for a later save.
  EXPECT_EQ(settings::Profile::load(sandbox_.path("MZRW.INI")).bytes(),
            state_.profile.bytes());
}

TEST_F(KwicSearchFlowTest, ABusyProgramRefusesTheCommandWithoutADialog) {
  CMzrwscrol view(document_);
  run_.SearchBusy = true;
  bool dialogOpened = false;
  // If a dialog did open, it would block the test; this notes it and closes it.
  QTimer::singleShot(0, [&dialogOpened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogOpened = true;
      modal->close();
    }
  });
  runKwicSearchCommand(view);
  // With no dialog there is no event loop to fire the timer, so pending events are run here;
  // otherwise the check below would hold without having looked.
  QCoreApplication::processEvents();
  // Cleared by hand, since no real search is under way that would reset it at its end.
  run_.SearchBusy = false;
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(messages_, QStringList{QStringLiteral(
                           "現在別の仕事に取り組んでおります。申し訳ありませんがもう少しお待ちください。m(__)m")});
}

}  // namespace
}  // namespace mzrw::view
