// mzrw-cli --words: morphemes around keyword 1 for the word steps, and the
// plain rule byte for byte when it is not asked for.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mzrw::cli::testing
