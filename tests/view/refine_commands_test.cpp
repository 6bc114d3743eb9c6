// Commands 32781 and 32810 as a user gives them: a KWIC search through its
// dialog, then the refine dialog filled in and confirmed, the Extracted set
// compared byte for byte with mzrw-cli on the settings the commands left.
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "cli/cli_harness.h"
#include "support/failing_allocations.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/refine_dialog.h"
#include "document/document_state.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "search/search_request.h"
#include "view/kwic_search_command.h"
#include "view/refine_commands.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

using cli::testing::CliSandbox;
using cli::testing::sj;
using document::ResultKind;

// What the user does in a refine dialog: the boxes clicked in order, then
// the keyword typed (unless null), then OK.
struct RefineInputs {
  // Null keeps the text the dialog opened with, while an empty string would clear it.
  const char* keyword;
  // Control numbers of check boxes. A click toggles, so the outcome depends on the state the
  // dialog loaded from the settings.
  std::vector<int> clicks;
};

// A test goes through the same steps: useSettings() writes and loads the settings file, search()
// fills the SearchResult set, answerRefine() queues the user's input, and runCommand() opens the
// dialog that this input answers. Then extracted() is compared with cliResult(), which runs
// mzrw-cli on the same corpus and settings file.
class RefineCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerKwicSearchCommand();
    registerRefineCommands();
    // The directory outlives a single test, so it is put back to its default both here and in
    // TearDown().
    setRefineAddonDirectory({});
    // "No hit on this line." holds the refine keyword "line" but not the search keyword "word", so
    // it would show up if a refine looked beyond the search result. D.TXT puts two-byte characters
    // around the keyword, where byte and character positions differ.
    sandbox_.writeCorpusFile("A.TXT",
                             "The word line is here and a word again.\n"
                             "No hit on this line.\n"
                             "A word first, then more words and a line.\n");
    sandbox_.writeCorpusFile("B.TXT",
                             "Another word with Line in caps.\n"
                             "The last word.\n");
    sandbox_.writeCorpusFile("C.TXT", "Nothing to find here.\n");
    sandbox_.writeCorpusFile("D.TXT", "言葉の word の行と line.\nwordy lines. 言葉\n");
    useSettings("[WordGroupNames]\nName=joins|\n[WordGroup]\njoins=line|and|\n");
    // Answers a message at once and records it, so no box waits for a user and tests can check the
    // wording afterwards.
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
    dialogs::setBeepListener([this] { ++beeps_; });
  }
  void TearDown() override {
    // The listener and responder hold `this`, and the installed program state is a member of the
    // fixture. All must be taken out before the fixture is destroyed.
    dialogs::setBeepListener({});
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
    setRefineAddonDirectory({});
  }

  // Replaces the whole settings file, so a second call in a test drops the sections SetUp() wrote
  // unless they are given again. The profile is loaded first because the drives and the search
  // request are both read from it.
  void useSettings(std::string_view utf8Body) {
    sandbox_.writeIni(utf8Body);
    state_.profile = settings::Profile::load(sandbox_.path("MZRW.INI"));
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    search::loadSearchSettings(state_.profile, state_.request);
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
  }

  void search(CMzrwscrol& view, const char* keyword = "word") {
    // runCommand() below does not return until the modal dialog closes, so the input has to be
    // queued beforehand. The zero timer fires once the dialog's own event loop runs, when the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [keyword] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(QString::fromUtf8(keyword));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    });
    view.runCommand(cmd::kKwicSearch);
    ASSERT_FALSE(document_->core().results(ResultKind::SearchResult).IsEmpty());
  }

  // Fills in the refine dialog once it is open; `keywordEdit` is its edit.
  void answerRefine(int keywordEdit, const RefineInputs& inputs, bool ok = true) {
    // The lambda runs after this function has returned, so the inputs are captured by value. As in
    // search(), this call must come before the runCommand() it answers.
    QTimer::singleShot(0, [this, keywordEdit, inputs, ok] {
      auto* dialog = qobject_cast<dialogs::RefineDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Title and keyword are read before any input, so tests see what the dialog opened with.
      dialogTitle_ = dialog->windowTitle();
      shownKeyword_ = dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(keywordEdit))->text();
      for (int id : inputs.clicks)
        dialog->findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(id))->click();
      if (inputs.keyword != nullptr) {
        dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(keywordEdit))
            ->setText(QString::fromUtf8(inputs.keyword));
      }
      // ctl1 confirms and ctl2 cancels.
      dialog->findChild<QPushButton*>(ok ? QStringLiteral("ctl1") : QStringLiteral("ctl2"))->click();
      // A dialog that refuses its input stays open, and runCommand() would then wait forever.
      // Rejecting it turns the hang into a failure that shows the messages given.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open: " << messages_.join('\n').toStdString();
        dialog->reject();
      }
    });
  }

  // Joins the lines of whichever set is current; extracted() reads the Extracted set even while
  // another one is shown.
  std::string shown() const {
    std::string bytes;
    for (std::string_view line : document_->core().currentResults()) bytes += line;
    return bytes;
  }
  std::string extracted() const {
    std::string bytes;
    for (std::string_view line : document_->core().results(ResultKind::Extracted)) bytes += line;
    return bytes;
  }

  // mzrw-cli on the settings file the commands left: the same search and
  // `steps`.
  std::string cliResult(std::initializer_list<const char*> steps) const {
    // Keyword and options are not passed, because mzrw-cli takes them from the settings file the
    // commands stored. This checks the stored settings as well as the lines. Two steps become
    // "kwic --then refine-range --then refine-pos". The output is asked for in CP932 so that it
    // can be compared byte for byte with the document's lines.
    std::vector<std::string> args{"--ini", sandbox_.path("MZRW.INI"), "--encoding", "cp932",
                                  "kwic"};
    for (const char* step : steps) {
      args.emplace_back("--then");
      args.emplace_back(step);
    }
    const cli::testing::CliRun run = sandbox_.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  // Fails the test if the view does not handle the command at all, so a false result with no
  // failure means handled but disabled.
  static bool enabled(const CMzrwscrol& view, int id) {
    bool on = false;
    EXPECT_TRUE(view.handlesCommand(id, on));
    return on;
  }

  CliSandbox sandbox_;
  dialogs::ProgramState state_;
  dialogs::GuiRunControl run_;
  std::shared_ptr<ResultDocument> document_ = ResultDocument::create();
  QStringList messages_;
  int beeps_ = 0;
  QString dialogTitle_;
  QString shownKeyword_;
};

struct RefineCase {
  const char* name;
  // Picks the whole path: true uses edit 167, kRangeRefine and the step refine-range; false uses
  // edit 435, kPositionRefine and refine-pos.
  bool range;
  RefineInputs inputs;
};

class RefineThroughTheCommand : public RefineCommandTest,
                                public ::testing::WithParamInterface<RefineCase> {};

TEST_P(RefineThroughTheCommand, GivesTheLinesOfMzrwCli) {
  const RefineCase& c = GetParam();
  CMzrwscrol view(document_);
  search(view);
  const std::string searched = shown();
  answerRefine(c.range ? 167 : 435, c.inputs);
  view.runCommand(c.range ? cmd::kRangeRefine : cmd::kPositionRefine);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(document_->core().currentKind(), ResultKind::Extracted);
  EXPECT_EQ(view.state().shownKind(), ResultKind::Extracted);
  EXPECT_EQ(document_->core().results(ResultKind::SearchResult).size(),
            document_->core().results(ResultKind::SearchResult).size());
  // Guards against a case that proves nothing: if the refine kept the whole search result,
  // agreement with mzrw-cli would say little about the options clicked.
  EXPECT_NE(extracted(), searched);
  EXPECT_EQ(extracted(), cliResult({c.range ? "refine-range" : "refine-pos"}));
}

// Each case starts from the settings SetUp() wrote, so its clicks act on the dialog's defaults.
// The name becomes part of the test's name, where gtest accepts just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefineThroughTheCommand,
    ::testing::Values(
        RefineCase{"RangeAfterKeyword1", true, {"line", {}}},
        RefineCase{"RangeBeforeKeyword1NotWithMatchedSeparators", true, {"The", {238, 251, 248}}},
        RefineCase{"RangeOfAGroupIgnoringCaseAsWholeWords", true, {"joins", {278, 240, 241}}},
        RefineCase{"RangeUpToTheSentenceEnd", true, {"again", {239}}},
        RefineCase{"PositionFirstWordAfter", false, {"line", {414}}},
        RefineCase{"PositionAroundKeyword1NotIgnoringCase", false, {"LINE", {252, 476, 415, 251, 119}}},
        RefineCase{"PositionWholeWordsWithMatchedSeparators", false, {"line", {414, 415, 241, 433}}}),
    [](const ::testing::TestParamInfo<RefineCase>& info) { return std::string(info.param.name); });

TEST_F(RefineCommandTest, TheRangeRefineTitlesTheWindowAndRecordsItsKeyword) {
  useSettings("[Setting]\nExtractionWord=held\nGroupName=joins\n"
              "[WordGroupNames]\nName=joins|\n[WordGroup]\njoins=line|and|\n");
  CMzrwscrol view(document_);
  search(view);
  // Drops any beeps from the search, so that the count belongs to the refine.
  beeps_ = 0;
  const QString title = document_->title();
  QStringList titles;
  // The busy title is gone by the time runCommand() returns, so it can be seen only by recording
  // each change as it is signalled.
  QObject::connect(document_.get(), &ResultDocument::titleChanged,
                   [&] { titles << document_->title(); });
  // Types nothing: the dialog opens with the stored word "held", and clicking 278 switches to the
  // group "joins", which must then become the keyword.
  answerRefine(167, {nullptr, {278}});
  view.runCommand(cmd::kRangeRefine);
  EXPECT_EQ(dialogTitle_, QStringLiteral("範囲指定絞込み検索"));
  EXPECT_EQ(shownKeyword_, QStringLiteral("held"));
  ASSERT_FALSE(titles.isEmpty());
  EXPECT_EQ(titles.front(), title + QStringLiteral("   検索中"));
  EXPECT_EQ(document_->title(), title);
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_TRUE(view.state().taskDone(document::TaskFlag::RefineDone));
  EXPECT_TRUE(document_->core().isModified());
  EXPECT_EQ(beeps_, 0);  // the range refine ends without a beep
  EXPECT_EQ(state_.request.extractionWord, "joins");
  EXPECT_EQ(state_.histories.entries(search::HistoryKind::Extraction),
            std::vector<std::string>{"joins"});
  // Stored and flushed: the choice, the keyword, the history.
  const settings::Profile stored = settings::Profile::load(sandbox_.path("MZRW.INI"));
  EXPECT_EQ(stored.GetProfileInt("Setting", "Word", -1), 0);
  EXPECT_EQ(stored.GetProfileInt("Setting", "Group", -1), 1);
  EXPECT_EQ(stored.GetProfileString("Setting", "ExtractionWord"), "joins");
  EXPECT_EQ(stored.GetProfileString("Extraction", "KeywordA"), "joins");
  EXPECT_EQ(stored.GetProfileString("FileHistory", "DirectoryA"), "D:\\");
  // The range refine keeps its choice under [Setting] and the position refine under
  // [ExtractionOption]; each one's test checks that the other section was left without a Group
  // key.
  EXPECT_FALSE(stored.hasKey("ExtractionOption", "Group"));
}

// Keyword 1 typed as the word "be" is two bytes long in every line, though a
// group "BE" exists; given as that group, each line's own word counts.
TEST_F(RefineCommandTest, TheGroupLengthsOfKeyword1ApplyOnlyWhenItWasGivenAsAGroup) {
  // With "be" taken as a word, two bytes are skipped in "been there" and the "en" after them
  // matches, so the line stays. As a group the matched word is "been", four bytes, and " there"
  // has no "en", so the line goes.
  sandbox_.writeCorpusFile("E.TXT", "been there\n");
  for (const bool group : {false, true}) {
    useSettings(std::string("[WordGroupNames]\nName=BE|\n[WordGroup]\nBE=be|been|\n"
                            "[Setting]\nWord1=") +
                (group ? "0\nGroup1=1\n" : "1\nGroup1=0\n"));
    // A new document keeps the first round's sets and history out of the second.
    document_ = ResultDocument::create();
    CMzrwscrol view(document_);
    search(view, "be");
    answerRefine(167, {"en", {}});
    view.runCommand(cmd::kRangeRefine);
    const std::string kept = extracted();
    EXPECT_EQ(kept.find("been there") != std::string::npos, !group) << kept;
    EXPECT_EQ(kept, cliResult({"refine-range"}));
  }
}

TEST_F(RefineCommandTest, ThePositionRefineStoresItsOwnChoiceAndBeepsAtTheEnd) {
  CMzrwscrol view(document_);
  search(view);
  beeps_ = 0;
  QStringList titles;
  const QString title = document_->title();
  QObject::connect(document_.get(), &ResultDocument::titleChanged,
                   [&] { titles << document_->title(); });
  // Clicking 294 makes the stored choice a group, checked below as Word 0 and Group 1 under
  // [ExtractionOption].
  answerRefine(435, {"line", {294, 414}});
  view.runCommand(cmd::kPositionRefine);
  EXPECT_EQ(dialogTitle_, QStringLiteral("位置指定絞込み検索"));
  ASSERT_FALSE(titles.isEmpty());
  EXPECT_EQ(titles.front(), title + QStringLiteral("   絞込み検索中"));
  EXPECT_EQ(beeps_, 1);
  const settings::Profile stored = settings::Profile::load(sandbox_.path("MZRW.INI"));
  EXPECT_EQ(stored.GetProfileInt("ExtractionOption", "Word", -1), 0);
  EXPECT_EQ(stored.GetProfileInt("ExtractionOption", "Group", -1), 1);
  EXPECT_FALSE(stored.hasKey("Setting", "Group"));
  EXPECT_EQ(stored.GetProfileString("Extraction", "KeywordA"), "line");
}

TEST_F(RefineCommandTest, ASecondRefineRefinesTheRefinedSet) {
  CMzrwscrol view(document_);
  search(view);
  answerRefine(167, {"line", {}});
  view.runCommand(cmd::kRangeRefine);
  // Kept as a number because the second refine writes its result into the same Extracted set.
  const std::size_t once = document_->core().results(ResultKind::Extracted).size();
  // The same keyword, so that mzrw-cli can run both on one settings file.
  answerRefine(435, {"line", {476, 414, 415, 241}});
  view.runCommand(cmd::kPositionRefine);
  EXPECT_LT(document_->core().results(ResultKind::Extracted).size(), once);
  EXPECT_EQ(extracted(), cliResult({"refine-range", "refine-pos"}));
  // Back goes to the first refine's set kind, which Extracted now holds.
  EXPECT_EQ(view.state().historyEntry(1), ResultKind::Extracted);
}

TEST_F(RefineCommandTest, CancelChangesNothing) {
  CMzrwscrol view(document_);
  search(view);
  // Read after the search, so that settings the search itself stores do not count as a change.
  const std::string before = sandbox_.readFile("MZRW.INI");
  answerRefine(167, {"line", {251}}, false);
  view.runCommand(cmd::kRangeRefine);
  answerRefine(435, {"line", {414}}, false);
  view.runCommand(cmd::kPositionRefine);
  EXPECT_EQ(sandbox_.readFile("MZRW.INI"), before);
  // The file could match while changed values wait in memory, so the profile must also have
  // nothing left to write.
  EXPECT_FALSE(state_.profile.isDirty());
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_TRUE(document_->core().results(ResultKind::Extracted).IsEmpty());
  EXPECT_TRUE(state_.histories.entries(search::HistoryKind::Extraction).empty());
}

TEST_F(RefineCommandTest, AMissingAddonIsToldAndLeavesTheSetsAsTheyWere) {
  CMzrwscrol view(document_);
  search(view);
  // A refine that works comes first, so that the failures below have a filled Extracted set they
  // could damage.
  answerRefine(435, {"line", {414}});
  view.runCommand(cmd::kPositionRefine);
  const std::string before = extracted();
  const QString title = document_->title();

  const std::filesystem::path empty = sandbox_.path("no-addon");
  std::filesystem::create_directories(empty);
  setRefineAddonDirectory(empty.string());
  // Goes back to the search result, so the failed refine starts from a set other than Extracted
  // and a wrong switch to Extracted would show in currentKind().
  view.runCommand(cmd::kShowSearchResult);
  answerRefine(167, {"line", {}});
  view.runCommand(cmd::kRangeRefine);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("DOROZIRA.DLLのロードに失敗しました。")});
  EXPECT_EQ(extracted(), before);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_EQ(document_->title(), title);
  EXPECT_FALSE(view.state().viewBusy);

  messages_.clear();
  // A different failure from the empty directory: here the message must mention Zuviv. The list
  // was cleared first because the responder appends to it.
  setRefineAddonDirectory(std::string(MZRW_BIN_DIR) + "/no-entry");
  answerRefine(167, {"line", {}});
  view.runCommand(cmd::kRangeRefine);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("Zuviv")));
  EXPECT_EQ(extracted(), before);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
}

// Every line of E.TXT is kept, so the refined set of 40,000 lines needs
// blocks of 128 KB and more, even though it only names lines of the search
// result (four bytes each).
TEST_F(RefineCommandTest, MemoryRunningOutIsToldAndLeavesTheSetsAsTheyWere) {
  std::string many;
  // 40,000 lines at four bytes each come to 160,000 bytes, above the limit of 128 * 1024 = 131,072
  // set below, so storing the refined set has to fail.
  for (int i = 0; i < 40000; ++i) many += "word line " + std::to_string(i) + "\n";
  sandbox_.writeCorpusFile("E.TXT", many);
  CMzrwscrol view(document_);
  search(view);
  const std::string found = shown();
  const QString title = document_->title();
  // Optional, so that it can start inside the dialog's callback and end right after the command
  // returns.
  std::optional<mzrw::testing::FailingAllocations> failing;
  for (const auto& [command, keywordEdit, box] :
       {std::tuple{cmd::kRangeRefine, 167, 0}, std::tuple{cmd::kPositionRefine, 435, 414}}) {
    QTimer::singleShot(0, [&failing, keywordEdit, box] {
      auto* dialog = qobject_cast<dialogs::RefineDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(keywordEdit))
          ->setText(QStringLiteral("line"));
      if (box != 0) dialog->findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(box))->click();
      // Started after the dialog is filled in and just before it is confirmed, so that the search
      // and the opening of the dialog are not affected.
      failing.emplace(128 * 1024);
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    view.runCommand(command);
    // Ended before the checks, which copy large sets themselves and would otherwise run out of
    // memory too.
    failing.reset();
  }
  ASSERT_EQ(messages_.size(), 2) << messages_.join('\n').toStdString();
  for (const QString& message : messages_)
    EXPECT_TRUE(message.startsWith(QStringLiteral("out of memory after "))) << message.toStdString();
  EXPECT_EQ(shown(), found);
  EXPECT_EQ(document_->core().currentKind(), ResultKind::SearchResult);
  EXPECT_TRUE(document_->core().results(ResultKind::Extracted).IsEmpty());
  // The newest history entry is still the search result, so the failed refines left no step for
  // Back to return to.
  EXPECT_EQ(view.state().historyEntry(0), ResultKind::SearchResult);
  EXPECT_FALSE(view.state().taskDone(document::TaskFlag::RefineDone));
  EXPECT_EQ(document_->title(), title);
  EXPECT_FALSE(view.state().viewBusy);
}

TEST_F(RefineCommandTest, ABusyWindowRefusesEachRefineWithItsOwnWords) {
  CMzrwscrol view(document_);
  search(view);
  bool dialogOpened = false;
  // If a dialog did open, its event loop would run this timer, which notes the dialog and closes
  // it so the test cannot hang.
  const auto watchForDialog = [&dialogOpened] {
    QTimer::singleShot(0, [&dialogOpened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        dialogOpened = true;
        modal->close();
      }
    });
  };
  view.state().viewBusy = true;
  watchForDialog();
  // Called directly instead of through runCommand(), so the refusal tested is that of the command
  // function itself.
  runRangeRefineCommand(view);
  watchForDialog();
  runPositionRefineCommand(view);
  // Refused commands open no event loop, so the queued timers are still waiting. They are run
  // here, while the flag they refer to still exists.
  QCoreApplication::processEvents();
  view.state().viewBusy = false;
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(messages_,
            (QStringList{QStringLiteral("現在別の仕事に取り組んでおります。申し訳ありませんがもう少しお待ちください。m(__)m"),
                         QStringLiteral("すみません。別の仕事に専念しております。\nもうしばらくお待ちください。m(__)m")}));
}

TEST_F(RefineCommandTest, RefinesAreEnabledOnConcordanceSetsOnly) {
  CMzrwscrol view(document_);
  EXPECT_FALSE(enabled(view, cmd::kRangeRefine));  // nothing searched yet
  EXPECT_FALSE(enabled(view, cmd::kPositionRefine));
  search(view);
  EXPECT_TRUE(enabled(view, cmd::kRangeRefine));
  EXPECT_TRUE(enabled(view, cmd::kPositionRefine));
  // The view sees this through state_.runControl, which points to run_. Each condition is set and
  // then undone, so that one cause at a time disables the commands.
  run_.SearchBusy = true;
  EXPECT_FALSE(enabled(view, cmd::kRangeRefine));
  run_.SearchBusy = false;
  view.state().searchType = document::SearchType::Kwoc;
  EXPECT_FALSE(enabled(view, cmd::kPositionRefine));
  view.state().searchType = document::SearchType::Kwic;
  // Changes the kind shown without running a command. Colloq disables the refine and Sorted
  // enables it again, so the kind on screen decides, not just the search that was made.
  document::showKind(view.state(), document_->core(), ResultKind::Colloq);
  EXPECT_FALSE(enabled(view, cmd::kRangeRefine));
  document::showKind(view.state(), document_->core(), ResultKind::Sorted);
  EXPECT_TRUE(enabled(view, cmd::kRangeRefine));
}

}  // namespace
}  // namespace mzrw::view
