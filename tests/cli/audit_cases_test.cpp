// mzrw-cli used the way a newcomer would: paths typed relative to the working
// directory, a mistyped settings file, help after a command name, and Ctrl-C
// once the search is over.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

constexpr const char* kUsageStart = "Usage: mzrw-cli";

// The args are appended to a command line that all cases share. The name reaches the test log
// through PrintTo only, as the suite is instantiated without a name generator.
struct RelativePathCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const RelativePathCase& c, std::ostream* os) { *os << c.name; }

class RelativeNativePath : public ::testing::TestWithParam<RelativePathCase> {};

// The sandbox root is the working directory; the corpus below it is D:.
TEST_P(RelativeNativePath, IsTakenFromTheWorkingDirectory) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "no hit here\n");
  box.writeCorpusFile("SUB/C.TXT", "sub cat\n");
  box.writeBytes("corpus/LIST.LST", "D:\\SUB\\C.TXT\r\n");
  box.writeIni("[Setting]\nDirectory=D:\\\nFilename=C.TXT\n[Options]\nXsize=40\n");
  std::vector<std::string> args{"kwic", "--kw1", "cat", "--encoding", "cp932"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  // The native path given on the command line comes back in its drive form, through the D= mapping
  // that writeIni puts first.
  EXPECT_EQ(run.out, storedLines({"-----[ D:\\SUB\\C.TXT ]-----",
                                  "      1 |         sub cat/"}));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RelativeNativePath,
    ::testing::Values(
        RelativePathCase{"FolderBelow", {"--dir", "corpus/SUB"}},
        RelativePathCase{"DotSlashAndTrailingSlash", {"--dir", "./corpus/SUB/"}},
        RelativePathCase{"DotDotInside", {"--dir", "corpus/SUB/../SUB"}},
        RelativePathCase{"ResponseFile",
                         {"--file", "", "--resfile", "corpus/LIST.LST"}}));

TEST(RelativeNativePath, DotAloneIsTheWorkingDirectory) {
  CliSandbox box;
  box.writeBytes("C.TXT", "root cat\r\n");
  // Written as raw bytes because writeIni would map D: to the corpus. Here E: stands for the
  // sandbox root, so "." must be reported as E:\.
  box.writeBytes("MZRW.INI", "[Drives]\r\nE=" + box.root() +
                                 "\r\n[Setting]\r\nFilename=C.TXT\r\n"
                                 "[Options]\r\nXsize=40\r\n");
  const CliRun run =
      box.run({"kwic", "--kw1", "cat", "--dir", ".", "--encoding", "cp932"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The padding is one space shorter than for "sub cat", since "root " is one character longer
  // than "sub "; the keyword stays in the same column.
  EXPECT_EQ(run.out, storedLines({"-----[ E:\\C.TXT ]-----",
                                  "      1 |        root cat/"}));
}

TEST(Help, AfterACommandNameListsEveryOption) {
  CliSandbox box;
  box.writeIni();
  const CliRun whole = box.run({"--help"});
  ASSERT_EQ(whole.status, 0);
  // Comparing the help texts only with each other would accept one that is equally short
  // everywhere, so a few flags are looked up first.
  for (const char* flag : {"--kw1", "--dir", "--set", "--then", "--save-work"}) {
    EXPECT_NE(whole.out.find(flag), std::string::npos) << flag;
  }
  for (const char* command : {"kwic", "poskwic", "kwoc"}) {
    const CliRun run = box.run({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out, whole.out) << command;
  }
}

struct IniCase {
  const char* name;
  std::string path;  // relative to the sandbox root
};

void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class NamedSettingsFile : public ::testing::TestWithParam<IniCase> {};

TEST_P(NamedSettingsFile, ThatCannotBeReadIsAnArgumentError) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "cat\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  // Writing a file is what creates the folder: writeBytes makes the missing parents of its target.
  box.writeBytes("folder/x", "");
  // Nobody opens the writing end, so a plain blocking open for reading would hang the test instead
  // of failing it. Reading /dev/zero to its end would never finish either.
  ASSERT_EQ(::mkfifo(box.path("pipe").c_str(), 0600), 0);
  const CliRun run = box.run({"--ini", GetParam().path, "kwic", "--kw1", "cat"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The path is echoed as typed, not resolved, and the usage text follows because the mistake lies
  // in the arguments.
  EXPECT_TRUE(run.err.starts_with("mzrw-cli: --ini " + GetParam().path + ": "))
      << run.err;
  EXPECT_NE(run.err.find(kUsageStart), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Paths, NamedSettingsFile,
                         ::testing::Values(IniCase{"Missing", "NOSUCH.INI"},
                                           IniCase{"AFolder", "folder"},
                                           IniCase{"ANamedPipe", "pipe"},
                                           IniCase{"ADeviceThatNeverEnds", "/dev/zero"}));

// The settings file of $MZRW_HOME that is no regular file is an error too,
// not a wait for a writer or a run on the defaults.
TEST(DefaultSettingsFile, ThatIsANamedPipeIsAnError) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "cat\n");
  // The pipe takes the place of MZRW.INI in the sandbox root, which run() passes as MZRW_HOME;
  // writeIni must not be called here, as it writes to that same path.
  ASSERT_EQ(::mkfifo(box.path("MZRW.INI").c_str(), 0600), 0);
  const CliRun run = box.run({"kwic", "--kw1", "cat", "--dir", "corpus", "--file", "A.TXT"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Compared whole, so no usage text may follow: the arguments were right, only the file was not.
  EXPECT_EQ(run.err, "mzrw-cli: settings file " + box.path("MZRW.INI") +
                         ": Is a FIFO, not a regular file\n");
}

TEST(NamedSettingsFile, ThatIsEmptyGivesTheDefaults) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "cat\n");
  box.writeBytes("EMPTY.INI", "");
  // An empty file has no Drives section either, so the folder is given as a native path rather
  // than as D:\.
  const CliRun run = box.run({"--ini", "EMPTY.INI", "kwic", "--kw1", "cat",
                              "--dir", "corpus", "--file", "A.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The run must leave the settings file as it was and not fill in the defaults it used.
  EXPECT_EQ(box.readFile("EMPTY.INI"), "");
}

// Twenty hits: the search pumps about 25 times, the save of all five sets
// more than 50 times after it, so the interrupt at pump 60 falls into the
// save.
TEST(Interrupt, DuringTheSaveEndsWithStatus130AfterTheWholeOutput) {
  CliSandbox box;
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "cat " + std::to_string(i) + "\n";
  box.writeCorpusFile("P.TXT", text);
  box.writeIni("[Setting]\nDirectory=D:\\\nFilename=P.TXT\n[SaveOptions]\nSaveAll=1\n");
  // The reference run has no --save; its standard output is what the interrupted run must still
  // print in full.
  const CliRun whole = box.run({"kwic", "--kw1", "cat", "--encoding", "cp932"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  // run() drops MZRW_ variables inherited from the caller but adds these afterwards, so the
  // interrupt reaches only this run.
  const CliRun run = box.run(
      {"kwic", "--kw1", "cat", "--encoding", "cp932", "--save", "ALL.TXT"},
      {"MZRW_CLI_TEST_INTERRUPT_AT_PUMP=60"});
  // 130 is 128 + 2, the number of SIGINT. CliRun reports a process killed by that signal the same
  // way, so the message checked below is what shows that the program ended by itself.
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(run.out, whole.out);
  EXPECT_EQ(run.err,
            "mzrw-cli: interrupted during the final write; everything was written whole\n");
  // An uninterrupted save under another name gives the bytes to compare with, which shows that the
  // interrupted file was not cut short.
  const CliRun saved = box.run(
      {"kwic", "--kw1", "cat", "--encoding", "cp932", "--save", "WHOLE.TXT"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(box.readFile("ALL.TXT"), box.readFile("WHOLE.TXT"));
}

}  // namespace
}  // namespace mzrw::cli::testing
