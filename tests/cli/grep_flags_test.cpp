// The flags of grep-like tools: each gives the bytes of the --set it stands
// for; the keyword and the targets as plain arguments, standard input as a
// target, --version and --no-ini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

using Args = std::vector<std::string>;

// Both lists begin with the command name, which has to be the same in each; the test takes it from
// `flagged` and drops it from both.
struct FlagCase {
  const char* name;
  Args flagged;  // the flag
  Args spelled;  // the --set it stands for
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

// The texts are chosen so that flags change the result: "Cat" matches only with case ignored,
// "catalog" and "cats" are no whole words, and B.TXT lies a folder below. The Xsize of 60 differs
// both from the tested width of 40 and from the default of 80.
void writeCorpus(CliSandbox& box) {
  box.writeCorpusFile("A.TXT",
                      "one Cat here\nzero\ncatalog of cats\nthe cat sat\nlast\n");
  box.writeCorpusFile("SUB/B.TXT", "a cat below\n");
  box.writeIni("[Options]\nXsize=60\n");
}

// `command` is taken by value, so the caller's list stays as it was and can serve for the next
// run.
CliRun runWith(CliSandbox& box, Args command, const Args& extra) {
  command.insert(command.end(), extra.begin(), extra.end());
  return box.run(command);
}

class FlagStandsForKey : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagStandsForKey, GivesTheBytesOfItsSet) {
  CliSandbox box;
  writeCorpus(box);
  const FlagCase& c = GetParam();
  const Args base{c.flagged.front(), "--kw1", "cat", "--dir", "D:\\", "--file", "*.TXT"};
  const Args flagged(c.flagged.begin() + 1, c.flagged.end());
  const Args spelled(c.spelled.begin() + 1, c.spelled.end());
  // Three runs over the same corpus: without the option, with the flag, and with its --set form.
  // The last two must agree in both streams, and the first must differ from them.
  const CliRun plain = runWith(box, base, {});
  const CliRun byFlag = runWith(box, base, flagged);
  const CliRun bySet = runWith(box, base, spelled);
  EXPECT_EQ(byFlag.status, 0) << byFlag.err;
  EXPECT_EQ(byFlag.err, bySet.err);
  EXPECT_EQ(byFlag.out, bySet.out);
  // A flag that was ignored would pass the comparison above.
  EXPECT_NE(byFlag.out, plain.out);
}

// A flag can stand for more than one argument: --sort L2 is Sort/Mode=-2 plus a sort step, with
// the sign giving the side, and -C 1 sets the lines before and after alike. The lambda turns the
// case names into test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagStandsForKey,
    ::testing::Values(
        FlagCase{"IgnoreCase", {"kwic", "-i"}, {"kwic", "--set", "Options/IgnoreCase=1"}},
        FlagCase{"IgnoreCaseLong", {"kwic", "--ignore-case"}, {"kwic", "--set", "Options/IgnoreCase=1"}},
        FlagCase{"Word", {"kwic", "-w"}, {"kwic", "--set", "Options/KW1Both=1"}},
        FlagCase{"Recursive", {"kwic", "-r"}, {"kwic", "--set", "Options/Subdir=1"}},
        FlagCase{"Width", {"kwic", "--width", "40"}, {"kwic", "--set", "Options/Xsize=40"}},
        FlagCase{"Count", {"kwic", "--count"}, {"kwic", "--set", "Options/Count=1"}},
        FlagCase{"SortRight", {"kwic", "--sort", "R1"},
                 {"kwic", "--set", "Sort/Mode=1", "--then", "sort"}},
        FlagCase{"SortLeft", {"kwic", "--sort", "L2"},
                 {"kwic", "--set", "Sort/Mode=-2", "--then", "sort"}},
        FlagCase{"Before", {"kwoc", "-B", "1"}, {"kwoc", "--set", "KWOCOptions/ContextMae=1"}},
        FlagCase{"After", {"kwoc", "-A", "2"}, {"kwoc", "--set", "KWOCOptions/ContextAto=2"}},
        FlagCase{"Context", {"kwoc", "-C", "1"},
                 {"kwoc", "--set", "KWOCOptions/ContextMae=1", "--set",
                  "KWOCOptions/ContextAto=1"}},
        FlagCase{"Combined", {"kwic", "-i", "-w", "-r"},
                 {"kwic", "--set", "Options/IgnoreCase=1", "--set", "Options/KW1Both=1",
                  "--set", "Options/Subdir=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrepFlags, KeywordAndTargetsAsArgumentsAreTheSearchOfTheFlags) {
  CliSandbox box;
  writeCorpus(box);
  // The flag form is the reference. The outputs are compared whole, so a native target must also
  // be reported under its D: name.
  const CliRun flags = box.run({"kwic", "--kw1", "cat", "--dir", "D:\\", "--file", "A.TXT"});
  ASSERT_EQ(flags.status, 0) << flags.err;
  // Relative and absolute native paths, and --kw1 with only targets after it.
  for (const Args& args : {Args{"kwic", "cat", "corpus/A.TXT"},
                           Args{"kwic", "cat", box.path("corpus/A.TXT")},
                           Args{"kwic", "--kw1", "cat", "corpus/A.TXT"}}) {
    const CliRun run = box.run(args);
    EXPECT_EQ(run.status, 0) << args.back() << run.err;
    EXPECT_EQ(run.out, flags.out) << args.back();
  }
  // A folder is its files; -r adds the folders below.
  const CliRun folder = box.run({"kwic", "cat", "corpus"});
  // Only A.TXT lies directly in the corpus, so searching the folder must equal searching that
  // file; B.TXT in SUB must not show up without -r.
  EXPECT_EQ(folder.out, flags.out);
  const CliRun walked = box.run({"kwic", "-r", "cat", "corpus"});
  EXPECT_NE(walked.out.find("a cat below"), std::string::npos) << walked.out;
}

TEST(GrepFlags, TargetsAreSearchedInTurnAndAMissingOneIsNamed) {
  CliSandbox box;
  writeCorpus(box);
  // B.TXT is named before A.TXT, against the order of their names, so the order of the output
  // shows that the command line decides.
  const CliRun run = box.run({"kwic", "cat", "corpus/SUB/B.TXT", "corpus/NONE.TXT",
                              "corpus/A.TXT"});
  // One missing target makes the status 2 although other targets have hits.
  EXPECT_EQ(run.status, 2);
  EXPECT_LT(run.out.find("a cat below"), run.out.find("the cat sat")) << run.out;
  EXPECT_NE(run.err.find("NONE.TXT: No such file or directory"), std::string::npos)
      << run.err;
}

TEST(GrepFlags, StandardInputIsATarget) {
  CliSandbox box;
  writeCorpus(box);
  box.writeBytes("input.txt", sj("piped cat line\r\nno\r\n"));
  // The two empty braces keep the default environment and binary; the last argument names the
  // sandbox file that becomes standard input.
  const CliRun run = box.run({"kwic", "cat", "-"}, {}, {}, "input.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("piped cat line"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("STDIN ]"), std::string::npos) << run.out;
  // Twice would read it empty the second time.
  EXPECT_EQ(box.run({"kwic", "cat", "-", "-"}, {}, {}, "input.txt").status, 2);
}

TEST(GrepFlags, VersionAndNoIni) {
  CliSandbox box;
  writeCorpus(box);
  const CliRun version = box.run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("mzrw-cli ")) << version.out;
  // The settings file's Xsize=60 is not read: the default 80 columns.
  const CliRun bare = box.run({"kwic", "--no-ini", "cat", "corpus/A.TXT"});
  EXPECT_EQ(bare.status, 0) << bare.err;
  const CliRun stored = box.run({"kwic", "cat", "corpus/A.TXT"});
  // The same search with the settings file gives other output, which proves that --no-ini had an
  // effect.
  EXPECT_NE(bare.out, stored.out);
  // Asking for no settings file and naming one contradict each other, so this is refused as an
  // argument error.
  EXPECT_EQ(box.run({"kwic", "--no-ini", "--ini", "MZRW.INI", "cat", "corpus/A.TXT"}).status,
            2);
}

TEST(GrepFlags, WrongUseIsRefused) {
  CliSandbox box;
  writeCorpus(box);
  // In turn: a context flag that goes with kwoc, not kwic; a sort position out of range; a sort
  // side other than R or L; and a misspelt key.
  for (const Args& args : {Args{"kwic", "-B", "1", "cat", "corpus/A.TXT"},
                           Args{"kwic", "--sort", "R6", "cat", "corpus/A.TXT"},
                           Args{"kwic", "--sort", "X1", "cat", "corpus/A.TXT"},
                           Args{"kwic", "--set", "Options/IgnoreCas=1", "cat", "corpus/A.TXT"}}) {
    const CliRun run = box.run(args);
    EXPECT_EQ(run.status, 2) << args[1];
    // Nothing may be printed, so the arguments have to be checked before the first result goes
    // out.
    EXPECT_TRUE(run.out.empty()) << args[1];
  }
  // The mistyped key lacks the final "e", so repeating it in the message would not match; the
  // right name has to be suggested.
  EXPECT_NE(box.run({"kwic", "--set", "Options/IgnoreCas=1", "cat", "corpus/A.TXT"})
                .err.find("IgnoreCase"),
            std::string::npos);
}

}  // namespace
}  // namespace mzrw::cli::testing
