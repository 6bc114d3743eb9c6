// mzrw-cli list, --part and merge: the targets in the order the search
// visits them, and parts of one search merged into the bytes one run over
// every target writes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

using Args = std::vector<std::string>;

Args joined(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PartMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hits in most files, none in C.TXT, a folder below: the parts cut
    // through separators, count lines and a file without hits.
    box.writeCorpusFile("A.TXT", "本を読む\nこれは本です\n本\n");
    box.writeCorpusFile("B.TXT", "本棚の本\n");
    box.writeCorpusFile("C.TXT", "なにもない\n");
    box.writeCorpusFile("D.TXT", "本と本と本\n二行目の本\n");
    box.writeCorpusFile("SUB/E.TXT", "下の本\n");
    box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=50\nSubdir=1\n");
  }

  // The search of `search` cut into the parts `ranges`, merged with
  // `mergeArgs`; the status and output of merge.
  CliRun merged(const Args& search, const std::vector<std::string>& ranges,
                const Args& mergeArgs) const {
    Args merge{"merge"};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      const std::string part = "part" + std::to_string(i) + ".mzw";
      const CliRun run = box.run(joined(search, {"--part", ranges[i], "--save-work", part,
                                                 "--output", "/dev/null"}));
      EXPECT_LE(run.status, 1) << ranges[i] << ": " << run.err;
      // "No hit" and the cap are the whole search's to say, after the merge.
      EXPECT_EQ(run.err, "") << ranges[i];
      merge.push_back(part);
    }
    return box.run(joined(merge, mergeArgs));
  }

  CliSandbox box;
};

TEST_F(PartMergeTest, ListGivesTheTargetsInTheSearchOrderWithSizes) {
  const CliRun run = box.run({"list", "本"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string c = box.corpus();
  EXPECT_EQ(run.out, "25\t" + c + "/A.TXT\n" + "9\t" + c + "/B.TXT\n" + "11\t" + c +
                         "/C.TXT\n" + "22\t" + c + "/D.TXT\n" + "7\t" + c + "/SUB/E.TXT\n");
  // A named target that is missing is said and fails the listing, as it
  // fails the search.
  const CliRun missing = box.run({"list", "本", box.path("corpus/B.TXT"), box.path("nothere")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "9\t" + c + "/B.TXT\n");
  EXPECT_NE(missing.err.find("nothere: No such file"), std::string::npos) << missing.err;
}

TEST_F(PartMergeTest, MergedPartsAreTheBytesOfOneRun) {
  struct Case {
    const char* name;
    Args search;
    Args options;  // for the search and merge alike (the count and the cap)
  };
  const std::vector<Case> cases = {
      {"kwic", {"kwic", "本"}, {}},
      {"kwic with counts", {"kwic", "本"}, {"--count"}},
      {"kwic, counts of files with hits", {"kwic", "本"},
       {"--count", "--set", "Options/CountMatched=1", "--set", "Options/SepMatched=1"}},
      // The tag width comes from the longest path of the whole list, which
      // only the last part holds.
      {"paths in the prefix", {"kwic", "本", "--set", "Options/TagAsIs=1"}, {"--count"}},
      {"poskwic with counts", {"poskwic", "本"}, {"--count"}},
      {"kwoc with context", {"kwoc", "本", "-C", "1"}, {"--count"}},
      {"cap inside the second part", {"kwic", "本"}, {"--count", "--max-lines", "8"}},
      {"cap on a part's total line", {"kwic", "本"}, {"--count", "--max-lines", "14"}},
      {"cap past the total", {"kwic", "本"}, {"--count", "--max-lines", "17"}},
      {"cap inside the first part", {"kwic", "本"}, {"--max-lines", "2"}},
  };
  const std::vector<std::vector<std::string>> cuts = {
      {"1-5"}, {"1-2", "3-3", "4-5"}, {"1-1", "2-2", "3-3", "4-4", "5-5"}};
  for (const Case& c : cases) {
    const Args search = joined(c.search, joined(c.options, {"--encoding", "cp932"}));
    const CliRun one = box.run(search);
    ASSERT_LE(one.status, 1) << c.name << ": " << one.err;
    for (const auto& ranges : cuts) {
      const CliRun merge = merged(search, ranges, joined(c.options, {"--encoding", "cp932"}));
      const std::string where = std::string(c.name) + ", " + std::to_string(ranges.size()) + " parts";
      EXPECT_EQ(merge.status, one.status) << where << ": " << merge.err;
      EXPECT_EQ(merge.out, one.out) << where;
      EXPECT_EQ(merge.err, one.err) << where;
    }
  }
}

TEST_F(PartMergeTest, StepsAfterTheMergeAreTheStepsAfterOneRun) {
  const Args search{"kwic", "本", "--count"};
  for (const char* step : {"sort", "colloc"}) {
    const CliRun one = box.run(joined(search, {"--then", step, "--encoding", "cp932"}));
    ASSERT_EQ(one.status, 0) << one.err;
    const CliRun merge =
        merged(search, {"1-2", "3-5"}, {"--count", "--then", step, "--encoding", "cp932"});
    EXPECT_EQ(merge.status, 0) << merge.err;
    EXPECT_EQ(merge.out, one.out) << step;
  }
  // The merged work file opens as the one of one run would.
  ASSERT_EQ(merged(search, {"1-3", "4-5"}, {"--count", "--save-work", "all.mzw"}).status, 0);
  ASSERT_EQ(box.run(joined(search, {"--save-work", "one.mzw", "--output", "/dev/null"})).status, 0);
  EXPECT_EQ(box.readFile("all.mzw"), box.readFile("one.mzw"));
}

// A last line of one byte without a line end looks binary to the reader,
// which counts such lines from file to file and leaves the end of the
// eleventh file unsearched: a part must start from the count the part
// before it ends with.
TEST(PartCarryTest, TheCountOfLinesThatLookBinaryGoesOnFromPartToPart) {
  CliSandbox box;
  for (int i = 1; i <= 14; ++i)
    box.writeCorpusFile("F" + std::to_string(100 + i) + ".TXT",
                        "本 1\n本 2\n本 3\n本 4\n本 5\n本 6\n本 7\n本 8\n}");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  for (const Args& engine : std::vector<Args>{{}, {"--reference-engine"}}) {
    const Args search = joined({"kwic", "本", "--count", "--encoding", "cp932"}, engine);
    const CliRun one = box.run(search);
    ASSERT_EQ(one.status, 0) << one.err;
    auto part = [&](const char* range, Args more) {
      return box.run(joined(search, joined({"--part", range, "--save-work",
                                            std::string(range) + ".mzw", "--output",
                                            "/dev/null"},
                                           more)));
    };
    ASSERT_EQ(part("1-7", {}).status, 0);
    ASSERT_EQ(part("8-14", {}).status, 0);
    const CliRun refused = box.run({"merge", "--count", "1-7.mzw", "8-14.mzw"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("8-14.mzw"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--part-carry 7"), std::string::npos) << refused.err;
    ASSERT_EQ(part("8-14", {"--part-carry", "7"}).status, 0);
    const CliRun merged =
        box.run({"merge", "--count", "1-7.mzw", "8-14.mzw", "--encoding", "cp932"});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, one.out);
  }
  EXPECT_EQ(box.run({"kwic", "本", "--part-carry", "3"}).status, 2);
  EXPECT_EQ(box.run({"kwic", "本", "--part", "1-2", "--part-carry", "11"}).status, 2);
}

TEST_F(PartMergeTest, PartsTakeTheSavedListInsteadOfWalkingTheFoldersAgain) {
  const Args search{"kwic", "本", "--count", "--set", "Options/TagAsIs=1", "--encoding", "cp932"};
  const CliRun one = box.run(search);
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(box.run({"list", "本", "--save-list", "targets"}).status, 0);
  // A file added after the listing is not searched: the parts search the
  // list, with its widths.
  box.writeCorpusFile("SUB/LONGER-NAME-THAN-ANY.TXT", "本\n");
  Args merge{"merge", "--count", "--encoding", "cp932"};
  for (const char* range : {"1-2", "3-5"}) {
    const std::string part = std::string(range) + ".mzw";
    const CliRun run = box.run(joined(search, {"--part", range, "--part-list", "targets",
                                               "--save-work", part, "--output", "/dev/null"}));
    ASSERT_EQ(run.status, 0) << run.err;
    merge.push_back(part);
  }
  const CliRun merged = box.run(merge);
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);

  box.writeBytes("damaged", "mzrw target list 1\n0 99 D:\\A.TXT\n");
  for (const Args& args : std::vector<Args>{
           {"kwic", "本", "--part", "1-2", "--part-list", "damaged"},
           {"kwic", "本", "--part", "1-2", "--part-list", "missing"},
           {"kwic", "本", "--part-list", "targets"},
           {"kwic", "本", "--save-list", "other"}}) {
    const CliRun run = box.run(args);
    EXPECT_EQ(run.status, 2) << args[3];
    EXPECT_EQ(run.out, "") << args[3];
  }
}

TEST_F(PartMergeTest, PartsMergeInTheOrderGiven) {
  for (const char* range : {"1-1", "2-2"})
    ASSERT_EQ(box.run({"kwic", "本", "--part", range, "--save-work", std::string(range) + ".mzw",
                       "--output", "/dev/null"})
                  .status,
              0);
  const CliRun forward = box.run({"merge", "1-1.mzw", "2-2.mzw"});
  const CliRun backward = box.run({"merge", "2-2.mzw", "1-1.mzw"});
  ASSERT_EQ(forward.status, 0) << forward.err;
  ASSERT_EQ(backward.status, 0) << backward.err;
  EXPECT_LT(forward.out.find("A.TXT"), forward.out.find("B.TXT"));
  EXPECT_LT(backward.out.find("B.TXT"), backward.out.find("A.TXT"));
}

TEST_F(PartMergeTest, APartOfAnotherSearchIsRefusedNamingTheDifference) {
  ASSERT_EQ(box.run({"kwic", "本", "--part", "1-2", "--save-work", "first.mzw", "--output",
                     "/dev/null"})
                .status,
            0);
  struct Case {
    Args search;
    const char* named;
  };
  const std::vector<Case> cases = {
      {{"kwic", "読む", "--part", "3-5"}, "keyword 1 is \"読む\", not \"本\""},
      {{"kwic", "本", "--kw2", "です", "--part", "3-5"}, "keyword 2 is \"です\""},
      {{"kwoc", "本", "--part", "3-5"}, "the search is KWOC, not KWIC"},
      {{"kwic", "本", "--width", "60", "--part", "3-5"}, "keyword-1 column"},
      {{"kwic", "本", "--set", "Options/LineNumber=1", "--part", "3-5"}, "line prefix"},
      {{"kwic", "本"}, "no part of a search"},
  };
  for (const Case& c : cases) {
    const CliRun part =
        box.run(joined(c.search, {"--save-work", "other.mzw", "--output", "/dev/null"}));
    ASSERT_LE(part.status, 1) << c.named << ": " << part.err;
    const CliRun merge = box.run({"merge", "first.mzw", "other.mzw", "--output", "out.txt"});
    EXPECT_EQ(merge.status, 2) << c.named;
    EXPECT_NE(merge.err.find("other.mzw"), std::string::npos) << merge.err;
    EXPECT_NE(merge.err.find(c.named), std::string::npos) << merge.err;
    EXPECT_EQ(merge.out, "");
  }
  // Not a work file at all.
  box.writeBytes("text.mzw", "Total : 3\r\n");
  EXPECT_EQ(box.run({"merge", "first.mzw", "text.mzw"}).status, 2);
}

TEST_F(PartMergeTest, PartArgumentsAreChecked) {
  for (const Args& args : std::vector<Args>{{"kwic", "本", "--part", "0-2"},
                                            {"kwic", "本", "--part", "3-2"},
                                            {"kwic", "本", "--part", "2"},
                                            {"kwic", "本", "--part", "1-2x"},
                                            {"kwic", "本", "--part", "1-2", "--then", "sort"},
                                            {"merge", "a.mzw", "--kw1", "本"}}) {
    const CliRun run = box.run(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace mzrw::cli::testing
