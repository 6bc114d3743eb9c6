// What mzrw-cli takes from the settings file and the flags, and how it
// writes the lines: encodings, --output, native paths, --ini and --set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// Gives lines of padding and text alone, without separators, line numbers or file names, so
// expected output can be written out by hand. It names no directory, so the tests using it pass
// --dir or add a [Setting] section.
constexpr const char* kBare =
    "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n";

TEST(Encoding, Utf8ConvertsEachLineAndEndsItWithLf) {
  CliSandbox box;
  // Written as raw bytes because 0x80 stands for no character here and has to reach the program
  // unconverted. The literal is split after \x80 because a, b and c are hex digits and would be
  // read as part of the escape.
  box.writeBytes("corpus/A.TXT", sj("日本語") + "\x80" + "abc\r\n");
  box.writeIni(kBare);
  const CliRun run = box.run({"kwic", "--dir", "D:\\", "--kw1", "abc"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Keyword 1 at column 17: the 7 bytes before it take 9 of the 16 blanks.
  EXPECT_EQ(run.out, utf8Lines({"         日本語\xEF\xBF\xBD" "abc/"}));
}

// Same input as the UTF-8 test above, but nothing is converted: 0x80 comes out as it went in, and
// the line ends in CR LF.
TEST(Encoding, Cp932WritesTheStoredBytes) {
  CliSandbox box;
  box.writeBytes("corpus/A.TXT", sj("日本語") + "\x80" + "abc\r\n");
  box.writeIni(kBare);
  const CliRun run =
      box.run({"kwic", "--dir", "D:\\", "--kw1", "abc", "--encoding", "cp932"});
  EXPECT_EQ(run.out, "         " + sj("日本語") + "\x80" + "abc/\r\n");
}

TEST(Output, GoesToTheFileInsteadOfStandardOutput) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni(kBare);
  const std::vector<std::string> args{"kwic", "--dir", "D:\\", "--kw1", "abc",
                                      "--encoding", "cp932"};
  const CliRun toStdout = box.run(args);
  std::vector<std::string> toFileArgs = args;
  toFileArgs.insert(toFileArgs.end(), {"--output", "OUT.TXT"});
  // The output file exists beforehand, so the comparison below also shows that its old content is
  // replaced and not added to.
  box.writeBytes("OUT.TXT", "old");
  const CliRun toFile = box.run(toFileArgs);
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(box.readFile("OUT.TXT"), toStdout.out);
}

TEST(Output, AnUnwritableFileFailsAndLeavesNothingBehind) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni(kBare);
  // NODIR does not exist, so the output file cannot be created. The message names the path as it
  // was given.
  const CliRun run = box.run(
      {"kwic", "--dir", "D:\\", "--kw1", "abc", "--output", "NODIR/OUT.TXT"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("mzrw-cli: NODIR/OUT.TXT: ")) << run.err;
}

struct TargetCase {
  const char* name;
  std::vector<std::string> args;  // {corpus} stands for the native corpus path
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Each row adds its arguments to a base command that has no target of its own. What a row leaves
// out comes from the settings file.
class Targets : public ::testing::TestWithParam<TargetCase> {};

// Every way of naming the same targets gives the same lines.
TEST_P(Targets, FindTheSameLines) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  // Holds the same hit under another extension. A search that reached beyond A.TXT would give a
  // second line and fail.
  box.writeCorpusFile("B.DAT", "abc\n");
  box.writeCorpusFile("LIST.LST", "D:\\A.TXT\n");
  // Holds a complete search, with keyword, file name and directory, so the row without arguments
  // can run from the settings alone.
  box.writeIni(
      "[Options]\nXsize=40\nLineNumber=1\nTagFName=1\n"
      "[Setting]\nKeyword1=abc\nFilename=A.TXT\nDirectory=D:\\\n");
  std::vector<std::string> args{"kwic", "--encoding", "cp932"};
  // Copied by value, since the parameter is const and the placeholder is replaced in place. The
  // sandbox path is not known when the table is built, which is why the rows carry a placeholder.
  for (std::string arg : GetParam().args) {
    if (const auto at = arg.find("{corpus}"); at != std::string::npos) {
      // 8 is the length of "{corpus}". A new placeholder name needs a new length here.
      arg.replace(at, 8, box.corpus());
    }
    args.push_back(arg);
  }
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, storedLines({"A.TXT |               abc/"}));
}

// The KeywordFlag row sets the stored keyword to "zzz", so it passes only if --kw1 wins over
// --set. The lower-case "a.txt" must still find A.TXT. The response file rows pass an empty --file
// first, because the settings file already names a target.
INSTANTIATE_TEST_SUITE_P(
    Paths, Targets,
    ::testing::Values(
        TargetCase{"FromTheSettingsFile", {}},
        TargetCase{"DosDirectory", {"--dir", "D:\\"}},
        TargetCase{"DosDirectoryWithoutBackslash", {"--dir", "D:"}},
        TargetCase{"NativeDirectory", {"--dir", "{corpus}"}},
        TargetCase{"NativeDirectoryWithSlash", {"--dir", "{corpus}/"}},
        TargetCase{"PatternFlag", {"--file", "*.TXT"}},
        TargetCase{"KeywordFlag", {"--kw1", "abc", "--set", "Setting/Keyword1=zzz"}},
        TargetCase{"SetChangesTheSettings", {"--set", "Setting/Filename=a.txt"}},
        TargetCase{"DosResponseFile", {"--file", "", "--resfile", "D:\\LIST.LST"}},
        TargetCase{"NativeResponseFile", {"--file", "", "--resfile", "{corpus}/LIST.LST"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The search dialogs fill an empty directory with the current one; the
// sandbox root is the working directory and lies on drive C:.
TEST(Settings, AnEmptyDirectoryMeansTheWorkingDirectory) {
  CliSandbox box;
  // Goes into the sandbox root, not the corpus folder, because the root is what an empty directory
  // has to lead to.
  box.writeBytes("HERE.TXT", "abc\n");
  box.writeIni("[Options]\nXsize=40\nLineNumber=1\nTagFName=1\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--file", "*.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, utf8Lines({"HERE.TXT |             abc/"}));
}

TEST(Settings, AreNeverWrittenBack) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const std::string before = box.readFile("MZRW.INI");
  // The second keyword does not occur in "abc", so the search ends with status 1. Flags, --set and
  // a later step are all in play, and the settings file must still keep its bytes.
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--kw2", "x", "--set",
                              "Options/Count=1", "--then", "sort"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(box.readFile("MZRW.INI"), before);
}

TEST(Settings, ComeFromTheFileNamedByIni) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni(kBare);
  std::string ini = box.readFile("MZRW.INI");
  // The default file is emptied after its bytes are saved for OTHER.INI. If --ini were ignored,
  // the layout set by kBare would be missing from the output.
  box.writeBytes("MZRW.INI", "");
  box.writeBytes("OTHER.INI", ini);
  const CliRun run = box.run({"--ini", box.path("OTHER.INI"), "kwic", "--dir",
                              "D:\\", "--kw1", "abc"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, utf8Lines({"                abc/"}));
}

// One way of choosing a keyword. The ini text is appended to the [Setting] section, args follow
// the base command, and expected holds the whole output.
struct KeywordCase {
  const char* name;
  const char* ini;
  std::vector<std::string> args;
  std::string expected;
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }

class Keywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(Keywords, ComeAsWordsOrGroups) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "cat\ndog\nmouse\n");
  // Order matters: the ini text of the row comes last, so its keys fall into [Setting], the
  // section open at that point.
  box.writeIni(std::string(kBare) +
               "[WordGroup]\npets=cat|mouse\n[Setting]\nDirectory=D:\\\n" +
               GetParam().ini);
  std::vector<std::string> args{"kwic", "--encoding", "cp932"};
  // GetParam returns a reference to the stored row, so both iterators belong to the same vector.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().expected);
}

// The keyword starts at column 17, after 16 bytes of padding and preceding text. For "dog" that is
// 12 blanks and "cat/", for "mouse" 8 blanks and "cat/dog/". The group "pets" stands for cat or
// mouse and so gives two lines. With Word1 and Group1 both on, the keyword is taken as a word.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Keywords,
    ::testing::Values(
        KeywordCase{"GroupFlag", "", {"--kw1-group", "pets"},
                    storedLines({"                cat/dog/mouse/",
                                 "        cat/dog/mouse/"})},
        KeywordCase{"GroupFromTheSettingsFile", "Keyword1=pets\nWord1=0\nGroup1=1\n",
                    {},
                    storedLines({"                cat/dog/mouse/",
                                 "        cat/dog/mouse/"})},
        KeywordCase{"AWordFlagOverridesTheStoredGroupChoice",
                    "Keyword1=pets\nWord1=0\nGroup1=1\n", {"--kw1", "dog"},
                    storedLines({"            cat/dog/mouse/"})},
        KeywordCase{"BothChoicesOnMeanAWord", "Keyword1=dog\nWord1=1\nGroup1=1\n",
                    {},
                    storedLines({"            cat/dog/mouse/"})},
        KeywordCase{"Keyword2GroupFlag", "", {"--kw1", "dog", "--kw2-group", "pets"},
                    storedLines({"            cat/dog/mouse/"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::cli::testing
