// Commands 32772 and 32812 as a user gives them: dialogs 112 and 139 filled
// in and confirmed, the run into the window's document compared byte for
// byte with mzrw-cli on the settings the search left behind, and the
// commands each result leaves enabled.
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "document/document_state.h"
#include "resources/command_ids.h"
#include "view/kwic_search_command.h"
#include "view/kwoc_search_command.h"
#include "view/positional_kwic_command.h"
#include "view/post_process_commands.h"
#include "view/result_view.h"
#include "view/search_flow_fixture.h"

namespace mzrw::view {
namespace {

using test::inputsFor;
using test::sj;

const QString kKwocDialog = QStringLiteral("dlg112");
const QString kPositionalDialog = QStringLiteral("dlg139");

class KwocPositionalSearchTest : public test::SearchFlowTest {
 protected:
  void SetUp() override {
    registerKwicSearchCommand();
    registerPositionalKwicCommand();
    registerKwocSearchCommand();
    registerPostProcessCommands();
    SearchFlowTest::SetUp();
  }

  static std::map<int, bool> enabledCommands(const CMzrwscrol& view) {
    std::map<int, bool> out;
    for (const int id : {cmd::kKwicSearch, cmd::kPositionalKwicSearch, cmd::kKwocSearch,
                         cmd::kSort, cmd::kCollocation, cmd::kSpreadsheet}) {
      bool enabled = false;
      EXPECT_TRUE(view.handlesCommand(id, enabled)) << id;
      out[id] = enabled;
    }
    return out;
  }
  // The three searches, then sort, collocation and conversion together.
  static std::map<int, bool> expected(bool kwic, bool positional, bool kwoc,
                                      bool postProcess) {
    return {{cmd::kKwicSearch, kwic},       {cmd::kPositionalKwicSearch, positional},
            {cmd::kKwocSearch, kwoc},       {cmd::kSort, postProcess},
            {cmd::kCollocation, postProcess}, {cmd::kSpreadsheet, postProcess}};
  }
};

TEST_F(KwocPositionalSearchTest, KwocSearchThroughItsDialogGivesTheLinesOfMzrwCli) {
  CMzrwscrol view(document_);
  EXPECT_EQ(enabledCommands(view), expected(true, true, true, false));
  answerDialog(inputsFor(QStringLiteral("言葉")), test::kKwocDialogFields, kKwocDialog);
  view.runCommand(cmd::kKwocSearch);

  const std::string lines = searchResult();
  // Whole lines, keyword 1 not aligned.
  EXPECT_NE(lines.find(sj("ここにも言葉がある。")), std::string::npos) << lines;
  EXPECT_EQ(lines, cliResult("kwoc"));
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_FALSE(view.state().positionMode);
  EXPECT_EQ(view.state().searchType, document::SearchType::Kwoc);
  EXPECT_EQ(state_.profile.GetProfileString("History", "Keyword1A"), sj("言葉"));
  // A KWOC result takes no sort, collocation or conversion, and no search
  // until it is prepared; then only another KWOC search.
  EXPECT_EQ(enabledCommands(view), expected(false, false, false, false));
  view.runCommand(cmd::kPrepareToAppend);
  EXPECT_EQ(enabledCommands(view), expected(false, false, true, false));
}

TEST_F(KwocPositionalSearchTest, KwocKeepsKeyword2AsTypedAndTakesTheContextCounts) {
  // Mae belongs to the KWIC search and must not turn keyword 2 round.
  useSettings("[Options]\nCount=1\nMae=1\n[KWOCOptions]\nContextMae=1\nContextAto=1\n");
  CMzrwscrol view(document_);
  test::DialogInputs inputs = inputsFor(QStringLiteral("言葉"));
  inputs.keyword2 = QStringLiteral("means");
  inputs.clicks = {406};  // keyword 2 after keyword 1
  answerDialog(inputs, test::kKwocDialogFields, kKwocDialog);
  view.runCommand(cmd::kKwocSearch);

  const std::string lines = searchResult();
  EXPECT_NE(lines.find(sj("The word 言葉 means word.")), std::string::npos) << lines;
  // One line of context either side.
  EXPECT_NE(lines.find("An English line."), std::string::npos) << lines;
  EXPECT_NE(lines.find("Nothing here."), std::string::npos) << lines;
  EXPECT_EQ(lines.find(sj("言葉の意味")), std::string::npos) << lines;
  EXPECT_EQ(state_.profile.GetProfileInt("KWOCOptions", "KWOrder", 0), 1);
  EXPECT_EQ(lines, cliResult("kwoc"));
}

TEST_F(KwocPositionalSearchTest, PositionalSearchThroughItsDialogGivesTheLinesOfMzrwCli) {
  useSettings("[Options]\nCount=1\nMae=1\n");
  CMzrwscrol view(document_);
  test::DialogInputs inputs = inputsFor(QStringLiteral("word"));
  inputs.keyword2 = QStringLiteral("言葉");
  inputs.clicks = {453};  // one word after keyword 1
  answerDialog(inputs, test::kPositionalDialogFields, kPositionalDialog);
  view.runCommand(cmd::kPositionalKwicSearch);

  const std::string lines = searchResult();
  EXPECT_NE(lines.find("Total : 1\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines, cliResult("poskwic"));
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_TRUE(view.state().positionMode);
  EXPECT_EQ(view.state().searchType, document::SearchType::Kwic);
  EXPECT_EQ(state_.profile.GetProfileInt("PositionedKwic", "pos1", 0), 1);
  // The refines open with the search's AND/NOT choice.
  EXPECT_EQ(state_.profile.GetProfileInt("ExtractionOptions", "AndSearch", -1), 1);
  // Its result is a KWIC result: every post-processing step is open; a
  // prepared window takes either KWIC search but no KWOC search.
  EXPECT_EQ(enabledCommands(view), expected(false, false, false, true));
  view.runCommand(cmd::kPrepareToAppend);
  EXPECT_EQ(enabledCommands(view), expected(true, true, false, true));
}

TEST_F(KwocPositionalSearchTest, PositionalNotSearchUpToTheSentenceEndGivesTheLinesOfMzrwCli) {
  useSettings("[Options]\nCount=1\n[ExtractionOptions]\nAndSearch=1\n");
  sandbox_.writeCorpusFile("D.TXT", "The word? 言葉 again.\n");
  CMzrwscrol view(document_);
  test::DialogInputs inputs = inputsFor(QStringLiteral("word"));
  inputs.keyword2 = QStringLiteral("言葉");
  inputs.clicks = {453, 251, 135};  // after-1, NOT, up to the sentence end
  answerDialog(inputs, test::kPositionalDialogFields, kPositionalDialog);
  view.runCommand(cmd::kPositionalKwicSearch);

  const std::string lines = searchResult();
  // "?" ends the sentence, so 言葉 does not follow this "word".
  EXPECT_NE(lines.find("The word? "), std::string::npos) << lines;
  EXPECT_TRUE(view.state().stopAtSentenceEnd);
  EXPECT_EQ(state_.profile.GetProfileInt("ExtractionOptions", "AndSearch", -1), 0);
  EXPECT_EQ(lines, cliResult("poskwic", {"--sentence-end"}));
}

TEST_F(KwocPositionalSearchTest, EscInEitherDialogRunsNothingAndWritesNothing) {
  CMzrwscrol view(document_);
  const std::string before = state_.profile.bytes();
  for (const auto& [id, name] : {std::pair{cmd::kKwocSearch, kKwocDialog},
                                 std::pair{cmd::kPositionalKwicSearch, kPositionalDialog}}) {
    QTimer::singleShot(0, [name = name] {
      auto* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), name);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    view.runCommand(id);
  }
  EXPECT_EQ(state_.profile.bytes(), before);
  EXPECT_EQ(settings::Profile::load(sandbox_.path("MZRW.INI")).bytes(), before);
  EXPECT_EQ(searchResult(), "");
  EXPECT_FALSE(run_.SearchBusy);
  EXPECT_FALSE(view.state().viewBusy);
  EXPECT_EQ(view.state().searchType, document::SearchType::None);
}

TEST_F(KwocPositionalSearchTest, BusyProgramRefusesBothCommandsWithoutADialog) {
  CMzrwscrol view(document_);
  run_.SearchBusy = true;
  runKwocSearchCommand(view);
  runPositionalKwicCommand(view);
  run_.SearchBusy = false;
  const QString busy = QStringLiteral(
      "現在別の仕事に取り組んでおります。申し訳ありませんがもう少しお待ちください。m(__)m");
  EXPECT_EQ(messages_, (QStringList{busy, busy}));
  EXPECT_EQ(searchResult(), "");
}

}  // namespace
}  // namespace mzrw::view
