// The association measures, checked against a computation by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/collocation_stats.h"
#include "document/word_frequencies.h"

namespace mzrw::document {
namespace {

// O = 2, f = 3, 4 hits at one place each, N = 20. E = 3 * 4 / 20 = 0.6;
// MI = log2(2 / 0.6); t = 1.4 / sqrt(2); the table 2 2 / 1 15 against
// 0.6 3.4 / 2.4 13.6 gives G2 = 3.88185; logDice = 14 + log2(4 / 7).
TEST(CollocationStats, MeasuresOfOneWordByHand) {
  // The arguments are the observed count, the word's frequency, the hits, the places and the
  // corpus size.
  const CollocateStats row = measure(2, 3, 4, 4, 20);
  EXPECT_DOUBLE_EQ(row.expected, 0.6);
  EXPECT_NEAR(row.mi, 1.736966, 1e-6);
  EXPECT_NEAR(row.t, 0.989949, 1e-6);
  EXPECT_NEAR(row.g2, 3.881853, 1e-6);
  EXPECT_NEAR(row.logDice, 13.192645, 1e-6);
}

TEST(CollocationStats, OverlappingWindowsNeverGiveNegativeCellsOrNaN) {
  // One word met twice by two hits close together, but once in the files.
  const CollocateStats row = measure(2, 1, 2, 8, 10);
  // The expected count is 1 * 8 / 10. The observed 2 exceeds the frequency 1, so the cell for the
  // word outside the windows would be 1 - 2 = -1, and its logarithm would make G2 NaN.
  EXPECT_DOUBLE_EQ(row.expected, 0.8);
  EXPECT_TRUE(std::isfinite(row.g2));
  EXPECT_GE(row.g2, 0.0);
  // An empty corpus and a frequency of zero would both lead to a division by zero; MI must still
  // be finite.
  EXPECT_TRUE(std::isfinite(measure(1, 0, 1, 1, 0).mi));
}

TEST(CollocationStats, CountsThePlacesOfEachLineAgainstTheCorpus) {
  WordFrequencies corpus;
  // Nine words in all, with Alpha and alpha counted as one word of frequency 2.
  corpus.addText("x abc zeta x abc Alpha x abc alpha");
  // The first line is a file heading and not a hit, so four lines give three hits. Only the word
  // after abc gets a row; neither x does.
  const std::vector<std::string> lines = {"-----[ D:\\A.TXT ]-----\r\n",
                                          "x abc zeta/x\r\n", "x abc alpha/x\r\n",
                                          "x abc ALPHA/x\r\n"};
  CollStatsOptions options;
  options.sortBy = StatsColumn::Observed;
  const CollStatsTable table = computeCollStats(lines, options, 2, 1, corpus);
  EXPECT_EQ(table.hits, 3u);
  EXPECT_EQ(table.places, 3u);
  EXPECT_EQ(table.corpus, 9u);
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].word, "alpha");
  EXPECT_EQ(table.rows[0].observed, 2u);
  EXPECT_EQ(table.rows[0].frequency, 2u);
  EXPECT_EQ(table.rows[1].word, "zeta");
  EXPECT_EQ(collStatsTsv(table)[0], "word\tobserved\tfrequency\texpected\tmi\tt\tg2\tlogdice\r\n");
  // Index 0 is the heading line, so index 2 is the second row. For zeta E = 1 * 3 / 9 = 0.3333 and
  // MI = log2(1 / 0.3333) = 1.58.
  EXPECT_EQ(collStatsTsv(table)[2].substr(0, 20), "zeta\t1\t1\t0.3333\t1.58");
}

TEST(CollocationStats, ResortingKeepsWordOrderAmongEqualValuesAndMatchesAFreshTable) {
  WordFrequencies corpus;
  corpus.addText("k b k a k c k a k Zed k b k c k c");
  // The words come in mixed order, so that the order among equal counts cannot simply be that of
  // the lines.
  const std::vector<std::string> lines = {"k b\r\n", "k a\r\n", "k c\r\n", "k a\r\n",
                                          "k Zed\r\n", "k b\r\n", "k c\r\n", "k c\r\n"};
  auto words = [](const CollStatsTable& table) {
    std::string out;
    for (const CollocateStats& row : table.rows) out += row.word + " ";
    return out;
  };
  CollStatsOptions options;  // by G2, descending
  CollStatsTable table = computeCollStats(lines, options, 0, 1, corpus);
  struct Case {
    StatsColumn column;
    bool ascending;
    const char* words;
  };
  // Observed: c 3, a 2, b 2, Zed 1; equal counts keep the word order (case
  // folded: a, b, ..., Zed).
  for (const Case& c : {Case{StatsColumn::Observed, false, "c a b Zed "},
                        Case{StatsColumn::Observed, true, "Zed a b c "},
                        Case{StatsColumn::Word, false, "Zed c b a "},
                        Case{StatsColumn::Word, true, "a b c Zed "}}) {
    // The same table is sorted again and again, each time starting from the order the previous
    // case left. Ties must not depend on that: a stays before b whether the counts ascend or
    // descend.
    sortCollStats(table, c.column, c.ascending, false);
    EXPECT_EQ(words(table), c.words) << statsColumnName(c.column) << c.ascending;
    options.sortBy = c.column;
    options.ascending = c.ascending;
    // Sorting an existing table must give the same text as computing it anew with those options.
    EXPECT_EQ(collStatsTsv(table), collStatsTsv(computeCollStats(lines, options, 0, 1, corpus)));
  }
}

TEST(CollocationStats, CsvQuotesAWordWithACommaOrAQuote) {
  CollStatsTable table;
  // A comma, quotes, and a CP932 word whose bytes include neither, so it needs no quoting.
  for (const char* word : {"a,b", "say\"so\"", "\x8C\xBE\x97\x74"}) {
    CollocateStats row;
    row.word = word;
    table.rows.push_back(row);
  }
  const std::vector<std::string> csv = collStatsTsv(table, ',');
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0], "word,observed,frequency,expected,mi,t,g2,logdice\r\n");
  EXPECT_EQ(csv[1].substr(0, 8), "\"a,b\",0,");
  // The word is put in quotes and each quote inside it is doubled, so its closing quote and the
  // end of the field make three in a row.
  EXPECT_EQ(csv[2].substr(0, 14), "\"say\"\"so\"\"\",0,");
  EXPECT_EQ(csv[3].substr(0, 6), "\x8C\xBE\x97\x74,0");
  // The TSV keeps words as they are.
  EXPECT_EQ(collStatsTsv(table)[1].substr(0, 5), "a,b\t0");
}

}  // namespace
}  // namespace mzrw::document
