// mzrw-cli --words: morphemes around keyword 1 for the word steps, and the
// plain rule byte for byte when it is not asked for.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_harness.h"
#include "text/morpheme_analyser.h"

namespace mzrw::cli::testing {
namespace {

class WordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.writeCorpusFile("A.TXT",
                        "このファイルの所有者\nそのファイル名を指定する\n"
                        "あのファイルを消した\nこのファイルの名前\n");
    box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=40\n[Colloq]\nFreqOrder=1\n");
  }

  CliRun colloc(std::vector<std::string> more) const {
    std::vector<std::string> args{"kwic", "--kw1", "ファイル", "--then", "colloc"};
    args.insert(args.end(), more.begin(), more.end());
    return box.run(args);
  }

  CliSandbox box;
};

TEST_F(WordsTest, MorphemesAfterKeyword1AreCounted) {
  if (!text::MorphemeAnalyser::instance().ready())
    GTEST_SKIP() << text::MorphemeAnalyser::instance().error();
  const CliRun run = colloc({"--words", "morph"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, utf8Lines({"         2 : の", "         1 : 名", "         1 : を",
                                "=========================", "         4 : のべ語数",
                                "         3 : 異なり語数"}));
  EXPECT_EQ(run.err, "");
}

TEST_F(WordsTest, ThePlainRuleIsTheDefaultByteForByte) {
  for (const char* step : {"colloc", "sort", "tsv"}) {
    const std::vector<std::string> base{"kwic", "--kw1", "ファイル", "--encoding", "cp932",
                                        "--then", step};
    std::vector<std::string> plain = base;
    plain.insert(plain.end(), {"--words", "plain"});
    const CliRun byDefault = box.run(base);
    const CliRun asked = box.run(plain);
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(asked.out, byDefault.out) << step;
    EXPECT_EQ(asked.status, byDefault.status) << step;
  }
  // --words after --set wins; a model it does not know is refused.
  EXPECT_EQ(colloc({"--set", "Options/WordModel=1", "--words", "plain"}).out,
            colloc({}).out);
  const CliRun refused = colloc({"--words", "lemma"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("--words"), std::string::npos) << refused.err;
}

TEST_F(WordsTest, TheWordListCountsMorphemesUnderTheWordModel) {
  if (!text::MorphemeAnalyser::instance().ready())
    GTEST_SKIP() << text::MorphemeAnalyser::instance().error();
  box.writeCorpusFile("W.TXT", "猫が魚を食べた。\n犬も猫を見た cat\n食べる猫\n");
  // Counted by hand from the mecab command's analysis of the same lines: 16
  // morphemes, 15 once 。 is left out and 食べ, 見 count as 食べる, 見る; the
  // plain rule sees four words (blanks cut them). Equal counts share a rank,
  // in byte order.
  struct Case {
    std::vector<std::string> set;
    std::string expected;
  };
  const std::vector<Case> cases{
      {{"--words", "morph"},
       "rank\tword\tfrequency\tpercent\n"
       "1\t猫\t3\t18.7500\n2\tた\t2\t12.5000\n2\tを\t2\t12.5000\n"
       "4\tcat\t1\t6.2500\n4\t。\t1\t6.2500\n4\tが\t1\t6.2500\n4\tも\t1\t6.2500\n"
       "4\t魚\t1\t6.2500\n4\t犬\t1\t6.2500\n4\t見\t1\t6.2500\n4\t食べ\t1\t6.2500\n"
       "4\t食べる\t1\t6.2500\n"},
      {{"--set", "Options/WordForm=1", "--set", "Options/SkipSymbols=1", "--set",
        "WordList/MinFreq=2", "--words", "morph"},
       "rank\tword\tfrequency\tpercent\n"
       "1\t猫\t3\t20.0000\n2\tた\t2\t13.3333\n2\tを\t2\t13.3333\n"
       "2\t食べる\t2\t13.3333\n"},
      {{"--words", "plain"},
       "rank\tword\tfrequency\tpercent\n"
       "1\tcat\t1\t25.0000\n1\t犬も猫を見た\t1\t25.0000\n"
       "1\t食べる猫\t1\t25.0000\n1\t猫が魚を食べた。\t1\t25.0000\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"words", "--file", "W.TXT"};
    args.insert(args.end(), c.set.begin(), c.set.end());
    const CliRun run = box.run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected) << c.set.back();
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(WordsTest, CollstatsMeasuresMorphemesAgainstTheMorphemesOfTheFiles) {
  if (!text::MorphemeAnalyser::instance().ready())
    GTEST_SKIP() << text::MorphemeAnalyser::instance().error();
  // The word list of the same files under the same model gives f and N.
  const CliRun list = box.run({"words", "--file", "A.TXT", "--words", "morph"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::map<std::string, long> frequency;
  long tokens = 0;
  std::istringstream listed(list.out);
  std::string line;
  std::getline(listed, line);
  while (std::getline(listed, line)) {
    std::istringstream fields(line);
    std::string rank, word, count;
    std::getline(fields, rank, '\t');
    std::getline(fields, word, '\t');
    std::getline(fields, count, '\t');
    frequency[word] = std::stol(count);
    tokens += std::stol(count);
  }
  const CliRun stats = box.run({"kwic", "--kw1", "ファイル", "--file", "A.TXT", "--words",
                                "morph", "--then", "collstats"});
  ASSERT_EQ(stats.status, 0) << stats.err;
  EXPECT_EQ(stats.err, "");
  // O as the collocation count of R1 gives it: の 2, 名 1, を 1; four hits
  // at one place each.
  std::map<std::string, long> observed;
  std::istringstream rows(stats.out);
  std::getline(rows, line);
  EXPECT_EQ(line, "word\tobserved\tfrequency\texpected\tmi\tt\tg2\tlogdice");
  while (std::getline(rows, line)) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
    ASSERT_EQ(f.size(), 8u) << line;
    observed[f[0]] = std::stol(f[1]);
    EXPECT_EQ(std::stol(f[2]), frequency[f[0]]) << f[0];
    EXPECT_NEAR(std::stod(f[3]), frequency[f[0]] * 4.0 / static_cast<double>(tokens), 1e-4)
        << f[0];
  }
  EXPECT_EQ(observed, (std::map<std::string, long>{{"の", 2}, {"名", 1}, {"を", 1}}));
  // The plain rule keeps its own words: の is none of them.
  const CliRun plain = box.run({"kwic", "--kw1", "ファイル", "--file", "A.TXT", "--words",
                                "plain", "--then", "collstats"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("の\t"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace mzrw::cli::testing
