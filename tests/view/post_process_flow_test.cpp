// Sort, collocation and conversion as a user gives them: a KWIC search from
// dialog 101, then each command with its dialog confirmed, the set shown
// after every step compared byte for byte with mzrw-cli on the settings the
// dialogs left, and the commands enabled as the set shown allows.
#include <functional>
#include <map>
#include <optional>
#include <regex>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "scripted_run_control.h"
#include "support/failing_allocations.h"

#include "cli/cli_harness.h"
#include "dialogs/collocation_dialog.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/save_options_dialog.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/spreadsheet_dialog.h"
#include "dialogs/ui_text.h"
#include "document/document_state.h"
#include "document/refine.h"
#include "document/refine_choices.h"
#include "document/work_file.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/post_process_commands.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

using cli::testing::CliSandbox;
using cli::testing::sj;
using document::ResultKind;
using mzrw::testing::ScriptedRunControl;

// Confirms the next modal dialog of type `Dialog` once it is open, after
// `work` had its go at it; records whether one opened at all.
template <typename Dialog>
void confirmNext(bool* opened, std::function<void(Dialog&)> work = {}) {
  // Call this before runCommand: the command blocks inside its modal dialog, and the timer fires
  // in that dialog's event loop. The lambda keeps the bare pointer `opened`, so the flag must live
  // until the command has returned.
  QTimer::singleShot(0, [opened, work] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // Recorded ahead of the assertion, because ASSERT_NE leaves only this lambda and the test
    // itself goes on. The flag lets the test check for itself that the dialog came up.
    if (opened) *opened = dialog != nullptr;
    ASSERT_NE(dialog, nullptr);
    if (work) work(*dialog);
    // The cast gives findChild an object whose type does not depend on the template parameter;
    // called on Dialog directly it would need the `template` keyword.
    auto* ok = static_cast<QWidget*>(dialog)->findChild<QPushButton*>(QStringLiteral("ctl1"));
    QTest::mouseClick(ok, Qt::LeftButton);
  });
}

// The window and mzrw-cli work from one sandbox: the same corpus files and the same MZRW.INI. A
// test drives the view, reads the set through the core of document_, and has mzrw-cli repeat the
// steps on the settings file as it stands at that moment. So cliShown must be called before a
// later dialog changes the settings it depends on.
class PostProcessFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerKwicSearchCommand();
    registerPostProcessCommands();
    // The two files hold "the" more than three times, which the test of the line limit needs, and
    // mix English with Japanese so that double-byte text goes through each task as well.
    sandbox_.writeCorpusFile("A.TXT",
                             "the cat sat on the mat.\nthe dog ran to the park.\n"
                             "I saw The Cat again.\n");
    sandbox_.writeCorpusFile("B.TXT", "言葉 the cat. 日本語の the 言葉 here.\nthe end\n");
    // ExtractionWord and pos1 serve refineByPosition, which opens no dialog and takes its word and
    // positions from the profile. The other sections preset the collocation and conversion
    // dialogs, which most tests confirm unchanged.
    useSettings("[Options]\nCount=1\n[Setting]\nExtractionWord=cat\n"
                "[PositionedZuviv]\npos1=1\n[Colloq]\nMode=1\nPercent=1\n"
                "[SpreadSheet]\nMode=3\nTagInfo=1\n");
    // Message boxes are answered here instead of being shown: the text is kept in messages_, a
    // question gets answer_, and other kinds get Ok. No modal box opens for them, so a timer
    // queued for a dialog does not meet a message first.
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind kind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      if (kind == dialogs::MessageKind::Question) return answer_;
      return QMessageBox::Ok;
    });
  }
  // The responder holds `this` and the installed program state is the member state_. Both must be
  // let go before the fixture is destroyed, or they would point at a dead object.
  void TearDown() override {
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
  }

  // The file is written first and then loaded back, so the window starts from the bytes mzrw-cli
  // will read. Drives and search request are taken from the loaded profile and therefore have to
  // follow it. The state is installed last, when it is complete.
  void useSettings(std::string_view utf8Body) {
    sandbox_.writeIni(utf8Body);
    state_.profile = settings::Profile::load(sandbox_.path("MZRW.INI"));
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    search::loadSearchSettings(state_.profile, state_.request);
    // The scripted run control gives the tests a view into a running task: SearchBusy shows
    // whether the program counts as busy, and duringTask runs a test's own code in the middle of a
    // task.
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
  }

  void search(CMzrwscrol& view, const QString& keyword) {
    // Queued before the command for the same reason as in confirmNext. The search has ended when
    // runCommand returns, so callers may read the result at once.
    QTimer::singleShot(0, [keyword] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(keyword);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    });
    view.runCommand(cmd::kKwicSearch);
  }

  // The position refine as its command runs it once dialog 138 is
  // confirmed with the stored settings.
  void refineByPosition(CMzrwscrol& view) {
    // Keyword, options and positions all come from the stored profile, the same source mzrw-cli
    // has for its refine-pos step, so the two results can be compared.
    const auto [options, keyword] =
        document::presetRefine(state_.profile, document::RefineKind::Position);
    const auto positions = document::loadPositionFlags(state_.profile);
    const auto request = document::prepareRefine(view.state(), state_.profile,
                                                 document::RefineKind::Position, keyword,
                                                 options, positions);
    // The refine runs on the core and not through a view command, so this helper has to scroll and
    // refresh the view itself afterwards.
    const auto result =
        document::RunPositionRefine(document_->core(), view.state(), request, &run_);
    ASSERT_EQ(result.outcome, document::RefineOutcome::Done);
    view.scrollToStart();
    document_->refreshViews();
  }

  // The lines are joined with nothing between them because each stored line carries its own line
  // end. The bytes stay in cp932, which is why cliShown asks mzrw-cli for that encoding.
  std::string shown() const {
    std::string bytes;
    for (std::string_view line : document_->core().currentResults()) bytes += line;
    return bytes;
  }

  // mzrw-cli on the settings file as the dialogs left it, with the same steps.
  std::string cliShown(const std::vector<std::string>& steps) const {
    std::vector<std::string> args{"--ini", sandbox_.path("MZRW.INI"), "--encoding", "cp932",
                                  "kwic"};
    // Each call starts over with a fresh KWIC search, so `steps` must name the whole way to the
    // set shown, the backs included. {"sort", "colloc"} becomes kwic --then sort --then colloc.
    for (const std::string& step : steps) {
      args.push_back("--then");
      args.push_back(step);
    }
    const cli::testing::CliRun run = sandbox_.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  static std::map<int, bool> enabledCommands(const CMzrwscrol& view) {
    std::map<int, bool> out;
    for (const int id : {cmd::kSort, cmd::kCollocation, cmd::kSpreadsheet, cmd::kBack,
                         cmd::kShowSearchResult, cmd::kShowExtracted, cmd::kShowSorted,
                         cmd::kShowColloq, cmd::kShowSpreadsheet, cmd::kSaveOptions}) {
      bool enabled = false;
      // The return value says whether the view knows the command at all, and `enabled` whether it
      // may run now. Only the second goes into the map; an unknown command fails here with its id.
      EXPECT_TRUE(view.handlesCommand(id, enabled)) << id;
      out[id] = enabled;
    }
    return out;
  }
  // The post-processing commands (sort, collocation, conversion) together,
  // then the five show commands, by whether their sets hold lines.
  static std::map<int, bool> expected(bool postProcess, std::array<bool, 5> sets) {
    // Back and save options are expected enabled in every state compared, even straight after the
    // search. After a sort the call is expected(true, {true, false, true, false, false}): the
    // search result and the sorted set hold lines.
    return {{cmd::kSort, postProcess},        {cmd::kCollocation, postProcess},
            {cmd::kSpreadsheet, postProcess}, {cmd::kBack, true},
            {cmd::kShowSearchResult, sets[0]}, {cmd::kShowExtracted, sets[1]},
            {cmd::kShowSorted, sets[2]},       {cmd::kShowColloq, sets[3]},
            {cmd::kShowSpreadsheet, sets[4]},  {cmd::kSaveOptions, true}};
  }

  CliSandbox sandbox_;
  dialogs::ProgramState state_;
  ScriptedRunControl run_;
  std::shared_ptr<ResultDocument> document_ = ResultDocument::create();
  QStringList messages_;
  QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

TEST_F(PostProcessFlowTest, EachStepShowsTheSetMzrwCliShowsAndEnablesWhatThatSetAllows) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown(), cliShown({}));
  EXPECT_EQ(enabledCommands(view), expected(true, {true, false, false, false, false}));

  bool opened = false;
  confirmNext<dialogs::SortDialog>(&opened);
  view.runCommand(cmd::kSort);
  EXPECT_TRUE(opened);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Sorted);
  EXPECT_EQ(shown(), cliShown({"sort"}));
  EXPECT_EQ(enabledCommands(view), expected(true, {true, false, true, false, false}));

  confirmNext<dialogs::CollocationDialog>(&opened);
  view.runCommand(cmd::kCollocation);
  EXPECT_TRUE(opened);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Colloq);
  EXPECT_NE(shown().find(sj("のべ語数")), std::string::npos);
  EXPECT_EQ(shown(), cliShown({"sort", "colloc"}));
  // The collocation table is no longer a list of found lines, so none of the three tasks may start
  // from it, while the sets made earlier can still be shown.
  EXPECT_EQ(enabledCommands(view), expected(false, {true, false, true, true, false}));

  // Back changes which set is shown and empties none. The sorted set returns, so the three tasks
  // are open again, and the collocation set still counts as holding lines.
  view.runCommand(cmd::kBack);
  EXPECT_EQ(shown(), cliShown({"sort", "colloc", "back"}));
  EXPECT_EQ(enabledCommands(view), expected(true, {true, false, true, true, false}));
  view.runCommand(cmd::kBack);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_EQ(shown(), cliShown({"sort", "colloc", "back", "back"}));

  // Two backs have led to the search result, so the refine starts from there and not from the
  // sorted set. The steps given to mzrw-cli have to repeat both backs to reach the same start.
  refineByPosition(view);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Extracted);
  EXPECT_EQ(shown(), cliShown({"sort", "colloc", "back", "back", "refine-pos"}));
  EXPECT_EQ(enabledCommands(view), expected(true, {true, true, true, true, false}));

  confirmNext<dialogs::SpreadsheetDialog>(&opened);
  view.runCommand(cmd::kSpreadsheet);
  EXPECT_TRUE(opened);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Spreadsheet);
  EXPECT_TRUE(view.state().spreadsheetDisplay);
  EXPECT_EQ(shown(), cliShown({"sort", "colloc", "back", "back", "refine-pos", "tsv"}));
  EXPECT_EQ(enabledCommands(view), expected(false, {true, true, true, true, true}));

  // The flags record that a task has run, not which set is shown: sort and collocation stay marked
  // done although back has left their sets.
  for (const auto flag : {document::TaskFlag::SortDone, document::TaskFlag::CollocationDone,
                          document::TaskFlag::RefineDone, document::TaskFlag::ConversionDone})
    EXPECT_TRUE(view.state().taskDone(flag));
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(view.state().viewBusy);
}

TEST_F(PostProcessFlowTest, EveryTaskShowsItsProgressInTheTitleAndPutsTheTitleBack) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  const QString title = document_->title();
  QStringList titles;
  // Connected only after the search, so the list begins with the sort. The list is compared as a
  // whole: three tasks give two titles each, and the two backs in between must add none.
  QObject::connect(document_.get(), &ResultDocument::titleChanged,
                   [&] { titles << document_->title(); });
  confirmNext<dialogs::SortDialog>(nullptr);
  view.runCommand(cmd::kSort);
  view.runCommand(cmd::kBack);
  confirmNext<dialogs::CollocationDialog>(nullptr);
  view.runCommand(cmd::kCollocation);
  view.runCommand(cmd::kBack);
  confirmNext<dialogs::SpreadsheetDialog>(nullptr);
  view.runCommand(cmd::kSpreadsheet);
  const QStringList expectedTitles{
      title + QStringLiteral("   <<並べ替え中>>"), title,
      title + QStringLiteral("   　計数中"),       title,
      title + QStringLiteral("   「変換中」"),     title};
  EXPECT_EQ(titles, expectedTitles);
}

TEST_F(PostProcessFlowTest, CancelledDialogsLeaveTheSetsAsTheyWere) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  const std::string before = state_.profile.bytes();
  for (const int id : {cmd::kSort, cmd::kCollocation, cmd::kSpreadsheet}) {
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      // Escape goes to whichever dialog is modal, so one lambda does for all three commands.
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    view.runCommand(id);
    EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult) << id;
  }
  EXPECT_TRUE(document_->core().results(ResultKind::Sorted).IsEmpty());
  EXPECT_TRUE(document_->core().results(ResultKind::Colloq).IsEmpty());
  EXPECT_TRUE(document_->core().results(ResultKind::Spreadsheet).IsEmpty());
  // Entry 0 of the history is the set shown. An empty target set, an unmoved history and unchanged
  // profile bytes together show that the cancelled commands left nothing behind.
  EXPECT_EQ(view.state().historyEntry(0), ResultKind::SearchResult);
  EXPECT_EQ(state_.profile.bytes(), before);
  EXPECT_FALSE(run_.SearchBusy);
}

TEST_F(PostProcessFlowTest, SortingTheSortedSetAgainAsksFirstAndNoChangesNothing) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  confirmNext<dialogs::SortDialog>(nullptr);
  view.runCommand(cmd::kSort);
  const std::string sorted = shown();
  answer_ = QMessageBox::No;
  // No timer is queued for this call: after No the sort dialog must not open, and if it did,
  // nothing would answer it.
  view.runCommand(cmd::kSort);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_.front(), QStringLiteral("えっ、またやるの？(-_-;)"));
  EXPECT_EQ(shown(), sorted);
  // The history still reads sorted, then search result. A second sort would have put another
  // sorted entry in this place, as the Yes half of the test shows.
  EXPECT_EQ(view.state().historyEntry(1), ResultKind::SearchResult);

  // Yes: nothing else may start while the dialog is open; then the sorted
  // set is sorted again, descending this time.
  answer_ = QMessageBox::Yes;
  bool busyWhileOpen = false;
  confirmNext<dialogs::SortDialog>(nullptr, [&](dialogs::SortDialog& dialog) {
    // Read while the dialog is open and before OK is clicked, so it shows that the program is
    // already busy during the choice of settings and not only during the sort.
    busyWhileOpen = run_.SearchBusy;
    dialog.findChild<QAbstractButton*>(QStringLiteral("ctl262"))->click();
  });
  view.runCommand(cmd::kSort);
  EXPECT_TRUE(busyWhileOpen);
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_EQ(view.state().historyEntry(0), ResultKind::Sorted);
  EXPECT_EQ(view.state().historyEntry(1), ResultKind::Sorted);
  // One sort is enough on the side of mzrw-cli: it reads the descending order that the dialog
  // stored and sorts the search result directly, which must give the same lines as sorting the
  // sorted set again.
  EXPECT_EQ(shown(), cliShown({"sort"}));
  // Without this check a sort that ignored the new order would go unnoticed, since the comparison
  // above looks only at the end result of both programs.
  EXPECT_NE(shown(), sorted);
}

TEST_F(PostProcessFlowTest, YesToSortingAgainThenCancelLeavesNothingBusy) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  confirmNext<dialogs::SortDialog>(nullptr);
  view.runCommand(cmd::kSort);
  const std::string sorted = shown();
  // The question is answered with Yes by the responder and opens no widget, so the first modal
  // widget this timer finds is the sort dialog itself.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  view.runCommand(cmd::kSort);
  EXPECT_EQ(messages_.size(), 1);
  // The program becomes busy before the dialog opens, so cancelling has to undo that. If the flag
  // stayed set, later commands would be refused.
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_EQ(shown(), sorted);
  EXPECT_EQ(view.state().historyEntry(1), ResultKind::SearchResult);
  bool enabled = false;
  EXPECT_TRUE(view.handlesCommand(cmd::kSort, enabled));
  EXPECT_TRUE(enabled);
}

TEST_F(PostProcessFlowTest, ClearAndAnotherTaskDuringASortAreRefusedAndTheSortFinishes) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  const std::size_t lines = document_->core().results(ResultKind::SearchResult).GetCount();
  bool closeRefused = false;
  // Runs from inside the sort. Clear and collocation must each be turned away with the busy
  // message, the collocation before its dialog opens, since nothing here would answer one.
  // checkClose reports Busy through its result and adds no message, so two messages are expected.
  run_.duringTask = [&] {
    view.runCommand(cmd::kClear);
    view.runCommand(cmd::kCollocation);
    closeRefused = document::checkClose(view.state()) == document::CloseOutcome::Busy;
  };
  confirmNext<dialogs::SortDialog>(nullptr);
  view.runCommand(cmd::kSort);
  const QString busy = dialogs::fromCp932(sj(document::kBusyMessage));
  EXPECT_EQ(messages_, QStringList({busy, busy}));
  EXPECT_TRUE(closeRefused);
  // An unchanged line count shows that the refused clear took nothing away from the set the sort
  // was reading.
  EXPECT_EQ(document_->core().results(ResultKind::SearchResult).GetCount(), lines);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Sorted);
  EXPECT_EQ(shown(), cliShown({"sort"}));
  EXPECT_TRUE(document_->core().results(ResultKind::Colloq).IsEmpty());
}

// Every task needs blocks of 128 KB and more for a set of 6,000 lines; a
// line the search found has its own word after keyword 1.
TEST_F(PostProcessFlowTest, MemoryRunningOutInATaskSaysSoAndLeavesTheSetShown) {
  std::string many;
  // Each line has a different word after the keyword, w0 to w5999, so the collocation has 6000
  // separate words to count and its tables grow large as well.
  for (int i = 0; i < 6000; ++i) many += "zz w" + std::to_string(i) + "\n";
  sandbox_.writeCorpusFile("C.TXT", many);
  CMzrwscrol view(document_);
  search(view, QStringLiteral("zz"));
  const std::string found = shown();
  ASSERT_GE(document_->core().results(ResultKind::SearchResult).GetCount(), 6000u);
  // An optional, so that the failing can begin inside the dialog's callback and end with reset.
  // Search and dialog still get their memory, and only the task runs short. Each reset comes
  // before the next command, so that its dialog can open normally.
  std::optional<mzrw::testing::FailingAllocations> failing;
  // Taking QDialog& lets the same lambda serve all three dialog types in confirmNext.
  const auto runOutOfMemory = [&failing](QDialog&) { failing.emplace(128 * 1024); };
  confirmNext<dialogs::SortDialog>(nullptr, runOutOfMemory);
  view.runCommand(cmd::kSort);
  failing.reset();
  confirmNext<dialogs::CollocationDialog>(nullptr, runOutOfMemory);
  view.runCommand(cmd::kCollocation);
  failing.reset();
  confirmNext<dialogs::SpreadsheetDialog>(nullptr, runOutOfMemory);
  view.runCommand(cmd::kSpreadsheet);
  failing.reset();

  ASSERT_EQ(messages_.size(), 3) << messages_.join(QLatin1Char('|')).toStdString();
  for (const QString& message : messages_)
    EXPECT_TRUE(message.startsWith(QStringLiteral("out of memory after "))) << message.toStdString();
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_EQ(shown(), found);
  // A task that fails must not leave a half-filled set behind, or the show command for it would
  // become enabled.
  for (const ResultKind kind : {ResultKind::Sorted, ResultKind::Colloq, ResultKind::Spreadsheet})
    EXPECT_TRUE(document_->core().results(kind).IsEmpty()) << document::resultKindName(kind);
  EXPECT_FALSE(view.state().taskDone(document::TaskFlag::SortDone));
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_EQ(enabledCommands(view), expected(true, {true, false, false, false, false}));
}

TEST_F(PostProcessFlowTest, ASortCutByItsLineLimitSaysSoAfterItsBeep) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* limit = dialog->findChild<QLineEdit*>(QStringLiteral("ctl541"));
    ASSERT_NE(limit, nullptr);
    limit->setText(QStringLiteral("2"));
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  view.runCommand(cmd::kSort);
  // A limit of 2 keeps three lines, so the value acts as the last index from zero and not as a
  // count. The message below names the same three.
  EXPECT_EQ(document_->core().results(ResultKind::Sorted).GetCount(), 3u);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(std::regex_match(messages_.front().toStdString(),
                               std::regex("sort: the first 3 of [0-9]+ lines sorted; raise "
                                          "Sort/MaxLine16 \\(up to 19000, or -1 for every line\\)")))
      << messages_.front().toStdString();
  EXPECT_EQ(shown(), cliShown({"sort"}));
}

TEST_F(PostProcessFlowTest, AKwocResultDisablesSortCollocationAndConversion) {
  CMzrwscrol view(document_);
  search(view, QStringLiteral("the"));
  // Only the search type is changed by hand; the lines are still those of the KWIC search. What is
  // disabled below can therefore come from the type alone and not from an empty set.
  view.state().searchType = document::SearchType::Kwoc;
  const auto enabled = enabledCommands(view);
  EXPECT_FALSE(enabled.at(cmd::kSort));
  EXPECT_FALSE(enabled.at(cmd::kCollocation));
  EXPECT_FALSE(enabled.at(cmd::kSpreadsheet));
  EXPECT_TRUE(enabled.at(cmd::kSaveOptions));
}

TEST_F(PostProcessFlowTest, TheSpreadsheetSetIsDrawnWithTabStopsAndCopiedAsElevenColumns) {
  CMzrwscrol view(document_);
  // The scroll bar's maximum plus the viewport's width, as added up below, is the full width
  // drawn, in pixels. It is measured against fifteen tab widths times the width of a cell.
  view.resize(400, 300);
  search(view, QStringLiteral("the"));
  confirmNext<dialogs::SpreadsheetDialog>(nullptr);
  view.runCommand(cmd::kSpreadsheet);
  ASSERT_EQ(document_->core().currentKind(), ResultKind::Spreadsheet);
  // Fifteen tab stops wide, however short the rows.
  EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(),
            15 * state_.tabWidth * view.viewFont().cellWidth);

  // Emptied first, so that text left over from earlier cannot pass for the copy.
  QApplication::clipboard()->clear();
  // The copy command opens a dialog of its own, so its button has to be pressed from a timer like
  // those of the tasks.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ctl397")), Qt::LeftButton);
  });
  view.runCommand(cmd::kEditCopy);
  const QString copied = QApplication::clipboard()->text();
  QStringList rows = copied.split(QLatin1Char('\n'));
  // Text that ends in a line feed splits into one empty piece too many. It is dropped so that the
  // rows can be matched one to one with the stored lines.
  if (!rows.isEmpty() && rows.back().isEmpty()) rows.pop_back();
  const document::CExStringList& set = document_->core().currentResults();
  ASSERT_EQ(static_cast<std::size_t>(rows.size()), set.GetCount()) << copied.toStdString();
  std::size_t i = 0;
  for (std::string_view stored : set) {
    QString row = rows[static_cast<qsizetype>(i++)];
    // A CR may or may not still be there in the clipboard text. It is removed if present and CR LF
    // is added back in the comparison, since the stored lines end that way.
    if (row.endsWith(QLatin1Char('\r'))) row.chop(1);
    // The information column, then the eleven words.
    EXPECT_EQ(row.split(QLatin1Char('\t')).size(), 12) << row.toStdString();
    EXPECT_EQ(row + QStringLiteral("\r\n"), dialogs::fromCp932(stored));
  }
}

// Lines an edited or old work file may hold: one without " | ", an empty
// one, one far longer than a line of the search, and one whose word at
// keyword 1 is longer than any key the sort and count keep.
TEST_F(PostProcessFlowTest, OddLinesOfAWorkFileGiveTheSetsOfMzrwCli) {
  const std::string longWord(180, 'w');
  // The lines go into a separate document and through a work file, because a search would not
  // yield them. The view's document and mzrw-cli then both open that file.
  document::CMzrwDoc written;
  for (const std::string& line :
       {std::string("-----[ D:\\A.TXT ]-----"), std::string("      1 | x abc zeta/x abc"),
        std::string("no bar at all, abc here"), std::string(),
        "      7 | y abc " + std::string(6000, 'z') + " tail",
        "      9 | q abc" + longWord + " after", std::string("     12 | ab")}) {
    std::string stored = line;
    ASSERT_TRUE(written.AddSearchLine(stored));
  }
  written.SetSearchInfo(3, 1, "abc", "", document::ViewStateBlock{}, 0);
  const std::string path = sandbox_.path("ODD.OUT");
  ASSERT_TRUE(document::storeWorkFile(written, path).ok());

  ASSERT_TRUE(document::loadWorkFile(document_->core(), path).ok());
  CMzrwscrol view(document_);
  // No search has run in this window, so the view's state must be filled from the search
  // information that came with the file before a task is started.
  document::restoreSearchInfo(view.state(), document_->core().searchInfo());
  const auto cli = [&](const char* step) {
    // Opens the work file anew and does a single step. That is why the view goes back before each
    // further task: both sides then start from the loaded lines.
    const cli::testing::CliRun run = sandbox_.run(
        {"--ini", sandbox_.path("MZRW.INI"), "--encoding", "cp932", "open", path, "--then", step});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };

  confirmNext<dialogs::SortDialog>(nullptr);
  view.runCommand(cmd::kSort);
  ASSERT_EQ(document_->core().currentKind(), ResultKind::Sorted);
  // Every line but the separator is sorted, the empty one too.
  EXPECT_EQ(document_->core().currentResults().GetCount(), 6u);
  EXPECT_EQ(shown(), cli("sort"));
  view.runCommand(cmd::kBack);
  confirmNext<dialogs::CollocationDialog>(nullptr);
  view.runCommand(cmd::kCollocation);
  ASSERT_EQ(document_->core().currentKind(), ResultKind::Colloq);
  EXPECT_EQ(shown(), cli("colloc"));
  view.runCommand(cmd::kBack);
  confirmNext<dialogs::SpreadsheetDialog>(nullptr);
  view.runCommand(cmd::kSpreadsheet);
  ASSERT_EQ(document_->core().currentKind(), ResultKind::Spreadsheet);
  EXPECT_EQ(shown(), cli("tsv"));
  // Odd lines are no reason for a message: the tasks take them without a word to the user.
  EXPECT_TRUE(messages_.isEmpty());
}

}  // namespace
}  // namespace mzrw::view
