// The editor at a hit, checked on what a real program receives: the tests
// register a recording program as the editor, double-click a line and read
// back its working directory and arguments one by one.
#include "view/editor_launch.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/line_sets.h"
#include "support/recorded_arguments.h"

#include "extprog/program_start.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view_fixture.h"

namespace mzrw::view {
namespace {

using document::ResultKind;

using mzrw::testing::recorderPath;

// Stands above result lines and names the file they come from. The drive letter is mapped to the
// corpus folder in SetUp, so this means A.TXT there.
const std::string kSeparator = "-----[ D:\\A.TXT ]-----";

// A test creates its corpus file, registers the recorder as the editor, fills the document with
// lines and double-clicks one; the recorder's output then tells what was started. The document
// lives for the whole test, while each double-click gets a new view.
class EditorLaunchTest : public test::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The base set-up has to run first, as it provides the folder everything here is placed in.
    // The corpus folder must exist before its canonical path is taken for the drive.
    corpus_ = folder_ / "corpus";
    std::filesystem::create_directories(corpus_);
    state_.drives.setRoot(4, std::filesystem::canonical(corpus_).string());  // D:
    // The recorder learns its output file through the environment, which a child process inherits,
    // so its argument list stays exactly what the template produced.
    record_ = folder_ / "argv.txt";
    ::setenv("MZRW_RECORD_FILE", record_.c_str(), 1);
  }
  // The variable belongs to the whole test process and would otherwise still be set for later
  // tests.
  void TearDown() override {
    ::unsetenv("MZRW_RECORD_FILE");
    ViewTest::TearDown();
  }

  // Returns the path with symbolic links resolved, because the drive root is canonical too and the
  // arguments are compared as exact strings.
  std::string corpusFile(const std::string& name) {
    std::ofstream(corpus_ / name) << "text\n";
    return (std::filesystem::canonical(corpus_) / name).string();
  }
  // The template is written without escaping, so quotes in `cmdLine` reach the settings as they
  // are. Without a directory the ExecDir key is present but empty.
  void registerEditor(const std::string& cmdLine, const std::string& directory = {}) {
    writeSettings("[TextEditor]\r\nExecutable=" + recorderPath() + "\r\nCmdLine=" + cmdLine +
                  "\r\nExecDir=" + directory + "\r\n");
  }
  // Adds the CRLF that stored lines carry and makes the filled set the current one. The prefix
  // format belongs to the view's state, so it is only remembered here and applied in
  // doubleClickLine.
  void showLines(std::initializer_list<std::string> lines, int prefixFormat,
                 ResultKind kind = ResultKind::SearchResult) {
    std::vector<std::string> stored;
    for (const std::string& line : lines) stored.push_back(line + "\r\n");
    test_support::assignLines(doc_->core().results(kind), stored);
    doc_->core().SetCurrentKind(kind);
    prefixFormat_ = prefixFormat;
  }
  // Double-clicks line `index` of the shown set as a user would.
  void doubleClickLine(std::size_t index) {
    view_ = std::make_unique<CMzrwscrol>(doc_);
    view_->state().prefixFormat = static_cast<std::int16_t>(prefixFormat_);
    view_->resize(640, 400);
    view_->show();
    doc_->refreshViews();
    // Aims at the middle of the line, half a pitch below its top, so rounding at the edges cannot
    // pick a neighbour. An index past the last line lands in the empty area below the text, which
    // one template case uses.
    const int y = view_->lineTop(index) + view_->viewFont().linePitch() / 2;
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
  }
  // What the recording program wrote: its working directory, then its
  // arguments. Waits for it to appear; empty when it never does.
  std::vector<std::string> recorded() { return mzrw::testing::recordedLines(record_); }
  // Drops the working directory, which comes first. When nothing was recorded the list stays empty
  // and the comparison with the expected arguments fails.
  std::vector<std::string> recordedArguments() {
    std::vector<std::string> lines = recorded();
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  std::shared_ptr<ResultDocument> doc_ = ResultDocument::create();
  std::unique_ptr<CMzrwscrol> view_;
  std::filesystem::path corpus_;
  std::filesystem::path record_;
  int prefixFormat_ = 0;
};

TEST_F(EditorLaunchTest, TheClickedLineIsTheTopLinePlusWholePitchesDown) {
  EXPECT_EQ(clickedLineIndex(0, 0, 18), 0u);
  EXPECT_EQ(clickedLineIndex(18, 0, 18), 0u);
  EXPECT_EQ(clickedLineIndex(19, 0, 18), 1u);
  EXPECT_EQ(clickedLineIndex(40, 7, 18), 9u);
}

TEST_F(EditorLaunchTest, ASeparatorAboveGivesTheFileAndThePrefixTheLine) {
  const std::string file = corpusFile("A.TXT");
  registerEditor("%F /L%R");
  showLines({"-----[ D:\\A.TXT ]-----", "     12 | a line of text"}, 0);
  doubleClickLine(1);
  EXPECT_EQ(recordedArguments(), (std::vector<std::string>{file, "/L12"}));
  EXPECT_TRUE(messages_.empty());
}

// The name holds quotes and blanks of its own, yet fills one argument, so it must not be split or
// unquoted after it replaces %F. The separator spells it in capitals while the editor gets the
// spelling on disk, so the lookup ignores case. A file called "gotcha" would appear if a shell had
// run the name.
TEST_F(EditorLaunchTest, AFileNameWithBlanksAndShellCharactersStaysOneArgument) {
  const std::string file = corpusFile("My notes; $(touch gotcha) `id` 'q\" & -n.txt");
  registerEditor("--file=\"%F\" -l %R");
  showLines({"-----[ D:\\MY NOTES; $(TOUCH GOTCHA) `ID` 'Q\" & -N.TXT ]-----", "      7 | hit"}, 0);
  doubleClickLine(1);
  EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"--file=" + file, "-l", "7"}));
  EXPECT_FALSE(std::filesystem::exists(corpus_ / "gotcha"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gotcha"));
}

// With prefix format 11 the text before the bar is taken as the file name. The "./" in front keeps
// the leading dash from being read as an option.
TEST_F(EditorLaunchTest, ATagThatBeginsWithADashReachesTheEditorAsOneRelativePath) {
  registerEditor("%F");
  showLines({"-n; rm -rf x | line"}, 11);
  doubleClickLine(0);
  EXPECT_EQ(recordedArguments(), (std::vector<std::string>{"./-n; rm -rf x"}));
}

// vi runs "+{command}" arguments: nothing taken from corpus text may reach
// the editor as a line number, nor a bare name as an option or a command.
TEST_F(EditorLaunchTest, CorpusTextNeverReachesTheEditorAsALineNumberOrAnOption) {
  const std::string file = corpusFile("A.TXT");
  const std::string command(5000, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int prefixFormat;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no line numbers", {kSeparator, "!touch PWNED | Fulton"}, 1, {"+1", file}},
      {"a long line without line numbers", {kSeparator, "!" + command + " | x"}, 1, {"+1", file}},
      {"digits first, a command after", {kSeparator, "12!touch PWNED | x"}, 1, {"+1", file}},
      {"a digit run in the text", {kSeparator, "see 12 | x"}, 1, {"+12", file}},
      {"a bare name that is a vi command", {"+!touch x.txt | hit"}, 11, {"+1", "./+!touch x.txt"}},
      {"a tagged line number", {"   -A.TXT:     12 | hit"}, 10, {"+12", "./   -A.TXT"}},
  };
  registerEditor("+%R %F");
  for (const Case& c : cases) {
    // Waiting ends when the record appears, so one left by the previous case would be taken for
    // this case's result.
    std::filesystem::remove(record_);
    // The lines are filled in by hand because showLines takes an initializer list, which cannot be
    // made from a vector.
    std::vector<std::string> stored;
    for (const std::string& line : c.lines) stored.push_back(line + "\r\n");
    test_support::assignLines(doc_->core().results(ResultKind::SearchResult), stored);
    prefixFormat_ = c.prefixFormat;
    doubleClickLine(c.lines.size() - 1);
    EXPECT_EQ(recordedArguments(), c.expected) << c.name;
  }
  // The editor here is only a recorder, so a PWNED file could come only from corpus text having
  // been run as a command.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "PWNED"));
  EXPECT_FALSE(std::filesystem::exists(corpus_ / "PWNED"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TemplateCase {
  const char* name;
  std::string cmdLine;
  std::vector<std::string> line;  // shown lines; the last one is clicked...
  std::size_t clicked;            // ...unless this says otherwise
  int prefixFormat;
  std::vector<std::string> expected;  // "$F" stands for the native file
};

class EditorTemplateTest : public EditorLaunchTest,
                           public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(EditorTemplateTest, TheEditorGetsTheseArguments) {
  const TemplateCase& c = GetParam();
  const std::string file = corpusFile("A.TXT");
  registerEditor(c.cmdLine);
  std::vector<std::string> stored;
  for (const std::string& line : c.line) stored.push_back(line + "\r\n");
  test_support::assignLines(doc_->core().results(ResultKind::SearchResult), stored);
  prefixFormat_ = c.prefixFormat;
  doubleClickLine(c.clicked);
  // The parameter is const and the file's path is known only at run time, so a copy is filled in.
  // The first "$F" of each argument is replaced, as in "$F:1", which becomes the path followed by
  // ":1".
  std::vector<std::string> expected = c.expected;
  for (std::string& argument : expected)
    if (const auto at = argument.find("$F"); at != std::string::npos) argument.replace(at, 2, file);
  EXPECT_EQ(recordedArguments(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EditorTemplateTest,
    ::testing::Values(
        TemplateCase{"PrefixTenKeepsTheTagsLeadingBlanks", "%F %R", {"   A.TXT:     12 | hit"}, 0, 10,
                     {"./   A.TXT", "12"}},
        TemplateCase{"PrefixTwentyReadsTheParentheses", "%F +%R", {"LONGNAME.TXT(    12) | hit"}, 0,
                     20, {"./LONGNAME.TXT", "+12"}},
        TemplateCase{"ASeparatorLineOpensItsFileAtLineOne", "%F %R", {kSeparator, "  3 | x"}, 0, 0,
                     {"$F", "1"}},
        TemplateCase{"FileMacroAloneLeavesTheLineOut", "%F", {kSeparator, "  3 | x"}, 1, 0, {"$F"}},
        TemplateCase{"AnEmptyTemplatePassesTheFileAlone", "", {kSeparator, "  3 | x"}, 1, 0, {"$F"}},
        TemplateCase{"OnlyTheLowerCaseMacroIsReplaced", "%f %F", {kSeparator, "  3 | x"}, 1, 0,
                     {"$F", "%F"}},
        TemplateCase{"BelowTheLastLineIsTheLastFileAtLineOne", "%F:%R", {kSeparator, "  3 | x"}, 5, 0,
                     {"$F:1"}},
        TemplateCase{"SingleQuotesKeepBlanksAndMacrosWork", "'+line %R' '%F'", {kSeparator, " 44 | x"}, 1,
                     0, {"+line 44", "$F"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The setting says D:\WORK while the folder on disk is "work", so the directory goes through the
// same drive mapping and case-blind lookup as file names. The recorder's first line is the
// directory it ran in.
TEST_F(EditorLaunchTest, TheEditorRunsInItsWorkingDirectory) {
  corpusFile("A.TXT");
  std::filesystem::create_directories(corpus_ / "work");
  registerEditor("%F", "D:\\WORK");
  showLines({kSeparator, "  3 | x"}, 0);
  doubleClickLine(1);
  const std::vector<std::string> lines = recorded();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], (std::filesystem::canonical(corpus_) / "work").string());
}

// The quote before %F is never closed, so the template cannot be split into arguments. Calling
// editorStartAt directly gives the refusal at once, without waiting for a record that will not
// come.
TEST_F(EditorLaunchTest, UnbalancedQuotesAreRefusedWithAMessageAndStartNothing) {
  corpusFile("A.TXT");
  registerEditor("\"%F -l %R");
  showLines({kSeparator, "  3 | x"}, 0);
  CMzrwscrol view(doc_);
  EXPECT_FALSE(editorStartAt(&view, doc_->core(), 1, 0));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("コマンドライン")));
}

// Four silent refusals: a collocation set, even with lines that would work in a search result; a
// numbered line with no separator above it; a line without any prefix; and an empty Executable.
// None of them shows a message, unlike a faulty template.
TEST_F(EditorLaunchTest, NothingStartsForCollocationSetsLinesWithoutFileOrNoEditor) {
  corpusFile("A.TXT");
  registerEditor("%F");
  showLines({kSeparator, "  3 | x"}, 0, ResultKind::Colloq);
  EXPECT_FALSE(editorStartAt(nullptr, doc_->core(), 1, 0));
  showLines({"  3 | x"}, 0);
  EXPECT_FALSE(editorStartAt(nullptr, doc_->core(), 0, 0));
  showLines({"no prefix at all"}, 1);
  EXPECT_FALSE(editorStartAt(nullptr, doc_->core(), 0, 1));
  writeSettings("[TextEditor]\r\nExecutable=\r\nCmdLine=%F\r\n");
  showLines({kSeparator, "  3 | x"}, 0);
  EXPECT_FALSE(editorStartAt(nullptr, doc_->core(), 1, 0));
  EXPECT_TRUE(messages_.empty());
}

// The program's absence shows only when it is started, so this goes through launchEditorAt, which
// performs the start. The message has to name the program that failed.
TEST_F(EditorLaunchTest, AnEditorThatCannotBeStartedSaysSo) {
  corpusFile("A.TXT");
  writeSettings("[TextEditor]\r\nExecutable=/no/such/editor\r\nCmdLine=%F\r\n");
  showLines({kSeparator, "  3 | x"}, 0);
  CMzrwscrol view(doc_);
  EXPECT_FALSE(launchEditorAt(&view, doc_->core(), 1, 0));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("/no/such/editor")));
}

TEST_F(EditorLaunchTest, ADocumentGoesToTheDesktopOpenerWithTheFileAsItsOneArgument) {
  const std::string document = corpusFile("notes; $(x).txt");
  extprog::setDocumentOpener(recorderPath());
  CMzrwscrol view(doc_);
  // The program given is a text document, so the opener is started in its place and the argument
  // "ignored" is dropped. EXPECT rather than ASSERT lets the test go on to reset the opener when
  // this fails.
  EXPECT_TRUE(extprog::startProgram(&view, {document, {"ignored"}, {}}));
  // The opener is not tied to this test's objects, so it is put back before later tests could
  // start the recorder through it.
  extprog::setDocumentOpener({});
  EXPECT_EQ(recordedArguments(), (std::vector<std::string>{document}));
}

}  // namespace
}  // namespace mzrw::view
