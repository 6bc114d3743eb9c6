// What mzrw-cli says about targets it could not read, about the line cap and
// about an interrupted run's output, and the status it ends with: the
// desktop program skips such targets quietly, the batch front end names
// each one and ends with 2 even when there are hits.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// B.TXT matches the pattern but cannot be opened. The run must still print the hit in A.TXT, name
// B.TXT by its DOS path on standard error and end with 2 instead of 0.
TEST(UnreadTargets, AnUnreadableFileIsNamedAndTheHitsStillComeWithStatusTwo) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeCorpusFile("B.TXT", "abc\n");
  // Mode 0 does not stop root, so the program runs through runUnprivileged. Where that is not
  // possible, the test is skipped with the reason left in why.
  chmod(box.path("corpus/B.TXT").c_str(), 0);
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\n");
  std::string why;
  const auto run = box.runUnprivileged({"kwic", "--kw1", "abc", "--file", "*.TXT"}, why);
  if (!run) GTEST_SKIP() << why;
  EXPECT_EQ(run->status, 2) << run->err;
  EXPECT_EQ(run->out, utf8Lines({"      1 |                                 abc/"}));
  // The system's part of the message comes from strerror, so the test holds whatever wording the C
  // library uses for EACCES.
  EXPECT_EQ(run->err, "mzrw-cli: D:\\B.TXT: " + std::string(std::strerror(EACCES)) +
                          " (not searched)\n");
}

TEST(UnreadTargets, AnUnreadableFolderOfTheWalkIsNamed) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeCorpusFile("SUB/B.TXT", "abc\n");
  // With mode 0 the walk cannot list SUB, so it cannot learn of B.TXT. The message therefore names
  // the folder and ends in "(folder not searched)".
  chmod(box.path("corpus/SUB").c_str(), 0);
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\nSubdir=1\n");
  std::string why;
  const auto run = box.runUnprivileged({"kwic", "--kw1", "abc", "--file", "*.TXT"}, why);
  // The mode goes back before GTEST_SKIP can return from the test, so SUB can be listed and
  // emptied again on both ways out.
  chmod(box.path("corpus/SUB").c_str(), 0755);
  if (!run) GTEST_SKIP() << why;
  EXPECT_EQ(run->status, 2) << run->err;
  EXPECT_EQ(run->err, "mzrw-cli: D:\\SUB: " + std::string(std::strerror(EACCES)) +
                          " (folder not searched)\n");
}

TEST(UnreadTargets, AReadErrorInTheFileIsNamedWithTheSystemsReason) {
  // Reading the process's own memory file at offset 0 fails with EIO.
  CliSandbox box;
  box.writeIni();
  // Here the open succeeds and the read fails, which has a message ending of its own: the file
  // counts as read up to the error, not as "not searched".
  const CliRun run =
      box.run({"kwic", "--kw1", "abc", "--dir", "/proc/self", "--file", "mem"});
  EXPECT_EQ(run.status, 2) << run.err;
  // Just the tail of the message is compared; the path and whatever else stands before the reason
  // are left open.
  EXPECT_TRUE(contains(run.err, ": " + std::string(std::strerror(EIO)) +
                                    " (the file was read only up to there)\n"))
      << run.err;
}

// One command line with the standard error it must give. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores and must be unique in the list.
struct NamedCase {
  const char* name;
  std::vector<std::string> args;
  std::string err;  // standard error, whole
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class NamedTargets : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedTargets, AreNamedWithWhatIsWrong) {
  const NamedCase& c = GetParam();
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  // LIST.LST names two files that do not exist, so nothing it lists can be opened. MIXED.LST puts
  // the existing A.TXT before a missing file, so one of its two can be searched.
  box.writeCorpusFile("LIST.LST", "D:\\NO1.TXT D:\\NO2.TXT\n");
  box.writeCorpusFile("MIXED.LST", "D:\\A.TXT D:\\NO1.TXT\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun run = box.run(c.args);
  // The status is 2 for the mixed list as well, although A.TXT is opened there: one failing target
  // is enough.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, c.err);
}

// Copied into a string because a later strerror call may overwrite the buffer it returns.
const std::string kNoSuch = std::strerror(ENOENT);

// A general line comes first when no target at all could be opened, then one line for each failing
// file. MIXED.LST gets no general line because A.TXT opens. A missing response file is named
// without "(not searched)", as it is no target itself. Host paths outside the corpus show under
// C:, so /dev/null becomes C:\dev\null. In the control byte case the escape and the newline each
// turn into "?", which keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedTargets,
    ::testing::Values(
        NamedCase{"AMissingFile",
                  {"kwic", "--kw1", "abc", "--file", "NOSUCH.TXT"},
                  "ファイルオープンに失敗しました。(;_;)\n"
                  "mzrw-cli: D:\\NOSUCH.TXT: " + kNoSuch + " (not searched)\n"},
        NamedCase{"ADevice",
                  {"kwic", "--kw1", "abc", "--dir", "/dev", "--file", "null"},
                  "ファイルオープンに失敗しました。(;_;)\n"
                  "mzrw-cli: C:\\dev\\null: Is a character device, not a regular "
                  "file (not searched)\n"},
        NamedCase{"AMissingResponseFile",
                  {"kwic", "--kw1", "abc", "--file", "", "--resfile", "D:\\NOLIST.TXT"},
                  "レスポンスファイルオープンに失敗しました。(;_;)\n"
                  "mzrw-cli: response file D:\\NOLIST.TXT: " + kNoSuch + "\n"},
        NamedCase{"AResponseFileWhoseFilesAllFail",
                  {"kwic", "--kw1", "abc", "--file", "", "--resfile", "D:\\LIST.LST"},
                  "mzrw-cli: response file D:\\LIST.LST: none of the files it "
                  "lists could be opened\n"
                  "mzrw-cli: D:\\NO1.TXT: " + kNoSuch + " (not searched)\n"
                  "mzrw-cli: D:\\NO2.TXT: " + kNoSuch + " (not searched)\n"},
        NamedCase{"AControlByteOfANameShowsAsAQuestionMark",
                  {"kwic", "--kw1", "abc", "--file", "NO\x1b[2J\n.TXT"},
                  "ファイルオープンに失敗しました。(;_;)\n"
                  "mzrw-cli: D:\\NO?[2J?.TXT: " + kNoSuch + " (not searched)\n"},
        NamedCase{"OneFailingFileOfAResponseFile",
                  {"kwic", "--kw1", "abc", "--file", "", "--resfile", "D:\\MIXED.LST"},
                  "mzrw-cli: D:\\NO1.TXT: " + kNoSuch + " (not searched)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names the search cannot address are named too, not skipped quietly.
TEST(UnreadTargets, NamesWithoutADosFormAndMissingWildcardFoldersAreNamed) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  // This name is valid UTF-8, but its é has no CP932 form. In the next one \xE9 opens a three-byte
  // sequence that \x1b cannot continue, so it is not UTF-8 at all; the message spells that byte as
  // \xE9 and shows the escape as "?".
  box.writeBytes("corpus/caf\xC3\xA9.TXT", "abc\r\n");
  box.writeBytes("corpus/bad\xE9\x1b.TXT", "abc\r\n");
  // The folder of the first pattern does not exist. The second matches A.TXT alone, which keeps
  // the two odd names out of the response file's run.
  box.writeCorpusFile("LIST.LST", "D:\\NOPE\\*.TXT D:\\A*.TXT\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\n");
  const std::string hit = utf8Lines({"      1 |                                 abc/"});
  const CliRun listed = box.run({"kwic", "--kw1", "abc", "--file", "*.TXT"});
  EXPECT_EQ(listed.status, 2);
  EXPECT_EQ(listed.out, hit);
  EXPECT_EQ(listed.err,
            "mzrw-cli: D:\\bad\\xE9?.TXT: the name is not valid UTF-8 (not searched)\n"
            "mzrw-cli: D:\\caf\xC3\xA9.TXT: the name has no Shift-JIS (CP932) form "
            "(not searched)\n");
  const CliRun response =
      box.run({"kwic", "--kw1", "abc", "--file", "", "--resfile", "D:\\LIST.LST"});
  EXPECT_EQ(response.status, 2);
  EXPECT_EQ(response.out, hit);
  EXPECT_EQ(response.err, "mzrw-cli: D:\\NOPE\\*.TXT: " + std::string(std::strerror(ENOENT)) +
                              " (not searched)\n");
}

// Upper-cased, each of these names once opened NOTES.TXT.
TEST(Targets, NamesThatDifferOnlyInCaseAreEachSearchedOnceUnderTheirOwnName) {
  // Needs a file system that tells case apart. Each file holds a different word after abc, so
  // opening the wrong one shows in the output. The expected order is by bytes, capitals first:
  // NOTES.TXT, Notes.Txt, notes.txt.
  CliSandbox box;
  box.writeCorpusFile("notes.txt", "abc lower\n");
  box.writeCorpusFile("NOTES.TXT", "abc upper\n");
  box.writeCorpusFile("Notes.Txt", "abc mixed\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nLineNumber=1\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--file", "*.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string blanks(36, ' ');
  EXPECT_EQ(run.out, utf8Lines({"-----[ D:\\NOTES.TXT ]-----", blanks + "abc upper/",
                                "-----[ D:\\Notes.Txt ]-----", blanks + "abc mixed/",
                                "-----[ D:\\notes.txt ]-----", blanks + "abc lower/"}));
}

// A chain of nested folders "D:\N...\N..." below the corpus with F.TXT in
// each, and in the last one a file whose path is longer than a path can
// be. Taken apart again at the end, as no path names its bottom.
class DeepChain {
 public:
  // Works relative to the descriptor of the current folder and holds one descriptor at a time. If
  // a step fails, the chain just ends early, so the test has to check depth() before it relies on
  // it.
  explicit DeepChain(const CliSandbox& box) : box_(box) {
    int fd = ::open(box.corpus().c_str(), O_RDONLY | O_DIRECTORY);
    std::size_t length = box.corpus().size();
    dos_ = "D:";
    // Counts a slash, the next name and the closing NUL, so the path of each folder in the chain
    // still fits in PATH_MAX.
    while (fd >= 0 && length + 1 + name_.size() + 1 < PATH_MAX) {
      if (mkdirat(fd, name_.c_str(), 0755) != 0) break;
      const int next = openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
      if (fd < 0) break;
      length += 1 + name_.size();
      dos_ += "\\" + name_;
      ++depth_;
      write(fd, "F.TXT");
    }
    // Makes the full path one byte longer than PATH_MAX. With PATH_MAX 4096 and a corpus path of
    // 30 bytes, the chain is 40 folders deep and 4070 bytes long; 26 letters and a slash bring it
    // to 4097. The name itself stays at 102 bytes or less, short enough for openat.
    tooDeep_ = std::string(PATH_MAX - length, 'L');
    if (fd >= 0) write(fd, tooDeep_);
    if (fd >= 0) ::close(fd);
  }
  // Moves the chain out of the corpus, then shortens it from the top: the second folder moves to
  // "step", the first is deleted with its files, and "step" takes its place. The paths used stay
  // short at any depth.
  ~DeepChain() {
    namespace fs = std::filesystem;
    const fs::path top = box_.path("chain");
    const fs::path step = box_.path("step");
    std::error_code ignored;
    fs::rename(box_.corpus() + "/" + name_, top, ignored);
    while (fs::exists(top / name_, ignored)) {
      fs::rename(top / name_, step, ignored);
      fs::remove_all(top, ignored);
      fs::rename(step, top, ignored);
    }
    fs::remove_all(top, ignored);
  }
  int depth() const { return depth_; }
  // DOS path of the file beyond reach.
  std::string tooDeep() const { return dos_ + "\\" + tooDeep_; }

 private:
  // Hides the global write inside the class, hence the "::" on the system call.
  static void write(int directory, const std::string& name) {
    const int file = openat(directory, name.c_str(), O_WRONLY | O_CREAT, 0644);
    if (file < 0) return;
    (void)!::write(file, "abc\n", 4);
    ::close(file);
  }

  // Used again in the destructor, so the sandbox must outlive the chain: declare it first.
  const CliSandbox& box_;
  const std::string name_ = std::string(100, 'N');
  std::string dos_;
  std::string tooDeep_;
  int depth_ = 0;
};

TEST(UnreadTargets, AFileDeeperThanAPathCanNameIsNamed) {
  CliSandbox box;
  const DeepChain chain(box);
  // Without this, a chain that could not be built would give 0 hits for a depth of 0 and pass the
  // count below.
  ASSERT_GT(chain.depth(), 10);
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nSubdir=1\nNoSeparator=1\n");
  // F.TXT does not match *.NONE, yet one hit per folder is expected: the pattern does not limit
  // the files of subfolders.
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--file", "*.NONE"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), chain.depth());
  EXPECT_EQ(run.err, "mzrw-cli: " + chain.tooDeep() + ": " +
                         std::strerror(ENAMETOOLONG) + " (not searched)\n");
}

TEST(UnreadTargets, LinksToFoldersAndFifosOfTheWalkAreSkippedQuietly) {
  CliSandbox box;
  box.writeCorpusFile("SUB/A.TXT", "abc\n");
  // UP leads back to the corpus, so following it would find A.TXT again. Opening PIPE for reading
  // would block, as nothing writes to it.
  ASSERT_EQ(symlink("..", box.path("corpus/SUB/UP").c_str()), 0);
  ASSERT_EQ(mkfifo(box.path("corpus/SUB/PIPE").c_str(), 0600), 0);
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nSubdir=1\nNoSeparator=1\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--file", "*.NONE"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, utf8Lines({"      1 |                                 abc/"}));
}

TEST(LineCap, ReachingItIsAnnouncedAndTheLinesSoFarStay) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\nabc\nabc\nabc\nabc\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\nMaxLine16=3\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc"});
  // Reaching the cap is no failure: the message goes to standard error, but the status stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "mzrw-cli: line cap reached: 3 lines kept; raise Options/MaxLine16 "
            "or use --max-lines\n");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

struct MaxLinesCase {
  const char* name;
  std::vector<std::string> flags;
  int status;
  int lines;        // lines on standard output
  std::string err;  // standard error begins with this
};

void PrintTo(const MaxLinesCase& c, std::ostream* os) { *os << c.name; }

class MaxLines : public ::testing::TestWithParam<MaxLinesCase> {};

TEST_P(MaxLines, SetsTheSearchsLineCapForOneRun) {
  const MaxLinesCase& c = GetParam();
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\nabc\nabc\nabc\nabc\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\nMaxLine16=3\n");
  std::vector<std::string> args{"kwic", "--kw1", "abc"};
  args.insert(args.end(), c.flags.begin(), c.flags.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.lines);
  EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
  // Every string starts with an empty one, so a case that expects silence needs this second check.
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "");
  }
  // The flag must not be written back to the settings file.
  EXPECT_NE(box.readFile("MZRW.INI").find("MaxLine16=3\r\n"), std::string::npos);
}

// -1 is the one negative number accepted and lifts the cap. In WinsOverSet it beats a --set that
// follows it; otherwise two lines would come out instead of five.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaxLines,
    ::testing::Values(
        MaxLinesCase{"TheSettingsFileCapWithout", {}, 0, 3,
                     "mzrw-cli: line cap reached: 3 lines kept"},
        MaxLinesCase{"ASmallerCap", {"--max-lines", "1"}, 0, 1,
                     "mzrw-cli: line cap reached: 1 line kept; raise "
                     "Options/MaxLine16 or use --max-lines\n"},
        MaxLinesCase{"ACapAboveTheHits", {"--max-lines", "100000"}, 0, 5, ""},
        MaxLinesCase{"NoCap", {"--max-lines", "-1"}, 0, 5, ""},
        MaxLinesCase{"WinsOverSet",
                     {"--max-lines", "-1", "--set", "Options/MaxLine16=2"}, 0, 5, ""},
        MaxLinesCase{"ZeroIsRefused", {"--max-lines", "0"}, 2, 0,
                     "mzrw-cli: --max-lines: 0 is no positive number"},
        MaxLinesCase{"TextIsRefused", {"--max-lines", "many"}, 2, 0,
                     "mzrw-cli: --max-lines: many is no positive number"},
        MaxLinesCase{"OtherNegativesAreRefused", {"--max-lines", "-2"}, 2, 0,
                     "mzrw-cli: --max-lines: -2 is no positive number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Interrupt, AnOutputFileWithTheLinesSoFarIsAnnouncedAsPartial) {
  CliSandbox box;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "abc\n";
  box.writeCorpusFile("BIG.TXT", text);
  box.writeBytes("out.txt", "the old output\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--output", "out.txt"},
                             {"MZRW_CLI_TEST_INTERRUPT_AT_PUMP=100"});
  // 130 is 128 plus 2, the number of SIGINT. How many lines were found by then is not fixed, so
  // the count is taken from the file and compared with the message.
  EXPECT_EQ(run.status, 130);
  const std::string written = box.readFile("out.txt");
  const auto lines = std::count(written.begin(), written.end(), '\n');
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, 200);
  EXPECT_EQ(run.err, "mzrw-cli: interrupted: partial output, out.txt holds the " +
                         std::to_string(lines) + " lines found so far\n");
}

// A saved text or work file that lacks lines would pass for a whole one:
// neither is written after Ctrl-C, and standard error says so for each.
TEST(Interrupt, TheSaveFilesAreNotWrittenAndSaySo) {
  CliSandbox box;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "abc\n";
  box.writeCorpusFile("BIG.TXT", text);
  // S.TXT exists beforehand to show that it is left alone, W.MZW does not, to show that it is not
  // created. The hits found so far still go to standard output.
  box.writeBytes("S.TXT", "old text");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--save", "S.TXT", "--save-work",
                              "W.MZW", "--then", "sort"},
                             {"MZRW_CLI_TEST_INTERRUPT_AT_PUMP=100"});
  EXPECT_EQ(run.status, 130);
  const auto lines = std::count(run.out.begin(), run.out.end(), '\n');
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, 200);
  const std::string count = std::to_string(lines) + " lines";
  EXPECT_EQ(run.err, "mzrw-cli: interrupted after " + count + "; S.TXT not written\n"
                     "mzrw-cli: interrupted after " + count + "; W.MZW not written\n");
  EXPECT_EQ(box.readFile("S.TXT"), "old text");
  EXPECT_FALSE(std::filesystem::exists(box.path("W.MZW")));
}

}  // namespace
}  // namespace mzrw::cli::testing
