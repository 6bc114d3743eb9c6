/*
 * Pins the exact text of collocation reports: padded counts, optional shares, line order and the
 * two footer totals. The parameterized cases pass source lines and parameters to CountCollocations
 * and compare the whole returned vector. SortByCount is also run by itself on hand-made lines,
 * because its handling of ties shows up in the frequency-ordered reports. The last tests follow
 * the count through a CMzrwDoc, which reads the set being shown and fills the collocation set, and
 * carry the options through a settings profile.
 */
#include "document/collocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ex_string_list.h"
#include "document/mzrw_doc.h"
#include "settings/profile.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;

// The footer: rule, token total ("のべ語数"), type total ("異なり語数").
Lines footer(const char* tokens, const char* types) {
  // The labels are CP932 bytes in hex escapes, so they stay the same whatever encoding the source
  // file is saved in. Callers pass the numbers already padded to ten columns, which makes the
  // padding part of the comparison.
  return {"=========================\r\n",
          std::string(tokens) + " : \x82\xcc\x82\xd7\x8c\xea\x90\x94\r\n",
          std::string(types) + " : \x88\xd9\x82\xc8\x82\xe8\x8c\xea\x90\x94\r\n"};
}

Lines concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Mode 1 selects the first word after keyword 1, and offset 0 puts that keyword at the very start
// of the text behind " | ". For "1 | k a" the counted word is therefore "a".
CollocationParams firstAfter() {
  CollocationParams p;
  p.mode = 1;
  p.kw1Offset = 0;
  return p;
}

struct ReportCase {
  const char* name;
  Lines source;
  CollocationParams params;
  Lines report;
};

class CollocationReport : public testing::TestWithParam<ReportCase> {};

TEST_P(CollocationReport, HasTheExactLines) {
  const ReportCase& c = GetParam();
  EXPECT_EQ(CountCollocations(c.source, c.params), c.report);
}

CollocationParams with(bool percent, bool freqOrder, bool european = false) {
  CollocationParams p = firstAfter();
  p.percent = percent;
  p.freqOrder = freqOrder;
  p.european = european;
  return p;
}

// The first words after k are a, b, a, so a counts 2 of 3 (66.667%) and b 1 of 3 (33.333%). The
// trailing x, y and z lie one word too far to count.
const Lines kABA = {"  1 | k a x\r\n", "  2 | k b y\r\n", "  3 | k a z\r\n"};
// b occurs twice while a and c tie at one. Word order a, b, c becomes b, c, a in frequency order,
// because equal counts come out reversed.
const Lines kABBC = {"1 | k a\r\n", "2 | k b\r\n", "3 | k c\r\n", "4 | k b\r\n"};

// Shares are taken from the words counted, not from the lines read: of three lines where one has a
// word after k, that word gets 100.000% and the token total is 1. With no word at all, just the
// footer with two zeros remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollocationReport,
    testing::Values(
        ReportCase{"CountsInWordOrder", kABA, with(false, false),
                   concat({"         2 : a\r\n", "         1 : b\r\n"},
                          footer("         3", "         2"))},
        ReportCase{"SharesInPercent", kABA, with(true, false),
                   concat({"         2(66.667%) : a\r\n",
                           "         1(33.333%) : b\r\n"},
                          footer("         3", "         2"))},
        ReportCase{"FrequencyOrderPutsEqualCountsInReverseWordOrder", kABBC,
                   with(false, true),
                   concat({"         2 : b\r\n", "         1 : c\r\n",
                           "         1 : a\r\n"},
                          footer("         4", "         3"))},
        ReportCase{"FrequencyOrderKeepsTheShares", kABBC, with(true, true),
                   concat({"         2(50.000%) : b\r\n",
                           "         1(25.000%) : c\r\n",
                           "         1(25.000%) : a\r\n"},
                          footer("         4", "         3"))},
        ReportCase{"MissingWordsAreNotCounted",
                   {"1 | k a\r\n", "2 | k\r\n", "3 | k .\r\n"}, with(true, false),
                   concat({"         1(100.000%) : a\r\n"},
                          footer("         1", "         1"))},
        ReportCase{"NoUsableWordGivesOnlyTheTotals",
                   {"1 | k\r\n", "-----[ A.TXT ]-----\r\n"}, with(true, true),
                   footer("         0", "         0")},
        ReportCase{"CaseIsIgnoredAndTheFirstSpellingPrinted",
                   {"1 | k The\r\n", "2 | k the\r\n", "3 | k THE\r\n"},
                   with(false, false),
                   concat({"         3 : The\r\n"}, footer("         3", "         1"))},
        ReportCase{"CaseCountsWithEuropean",
                   {"1 | k the\r\n", "2 | k The\r\n", "3 | k the\r\n"},
                   with(false, false, true),
                   concat({"         1 : The\r\n", "         2 : the\r\n"},
                          footer("         3", "         2"))},
        // Folded, "a" ranks below "B"; lead bytes above all ASCII.
        ReportCase{"WordOrderIsTheComparisonOrder",
                   {"1 | k \x82\xa0\r\n", "2 | k B\r\n", "3 | k a\r\n"},
                   with(false, false),
                   concat({"         1 : a\r\n", "         1 : B\r\n",
                           "         1 : \x82\xa0\r\n"},
                          footer("         3", "         3"))},
        ReportCase{"SeparatorsAnywhereAreSkippedWithEuropean",
                   {"1 | k a -----[ x\r\n", "-----[ A.TXT ]-----\r\n"},
                   with(false, false, true), footer("         0", "         0")},
        ReportCase{"OnlyLeadingSeparatorsAreSkippedWithoutEuropean",
                   {"1 | k a -----[ x\r\n", "-----[ A.TXT ]-----\r\n"},
                   with(false, false),
                   concat({"         1 : a\r\n"}, footer("         1", "         1"))},
        ReportCase{"LongWordsAreCutTo99Bytes",
                   {"1 | k " + std::string(150, 'w') + "\r\n"}, with(false, false),
                   concat({"         1 : " + std::string(99, 'w') + "\r\n"},
                          footer("         1", "         1"))}),
    [](const auto& info) { return std::string(info.param.name); });

// Offset 10 is the b of brown: "the " takes bytes 0 to 3 and "quick " 4 to 9. Two words back is
// the/The, folded into one type with the first spelling. This plain TEST can share the suite name
// because the parameterized cases are registered under the prefix Cases/.
TEST(CollocationReport, CountsTheWordBeforeKeyword1) {
  CollocationParams p;
  p.mode = -2;
  p.kw1Offset = 10;
  const Lines source = {"7 | the quick brown fox\r\n", "8 | The quick brown dog\r\n"};
  EXPECT_EQ(CountCollocations(source, p),
            concat({"         2 : the\r\n"}, footer("         2", "         1")));
}

// --- SortByCount -------------------------------------------------------------

struct CountOrderCase {
  const char* name;
  Lines lines;
  bool descending;
  Lines ordered;
};

class SortByCountOrder : public testing::TestWithParam<CountOrderCase> {};

TEST_P(SortByCountOrder, IsStableByTheFirstTenBytesThenReversed) {
  const CountOrderCase& c = GetParam();
  Lines lines = c.lines;
  // Sorting happens in place and the parameter is const, hence the copy. The 10 is the width of
  // the count field that is compared; the text behind it plays no part.
  SortByCount(lines, 10, c.descending);
  EXPECT_EQ(lines, c.ordered);
}

// Comparing byte by byte orders the numbers correctly because they are right-aligned: at the ninth
// byte, 10 has a 1 where 2 has a blank. In the non-digit case "x0" reads as blank then 0, "0x" as
// 0 then blank, and "7" has its digit in the very first byte, so it ranks highest.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByCountOrder,
    testing::Values(
        CountOrderCase{"AscendingKeepsTiesInOrder",
                       {"         2 : a", "        10 : b", "         2 : c",
                        "         1 : d"},
                       false,
                       {"         1 : d", "         2 : a", "         2 : c",
                        "        10 : b"}},
        CountOrderCase{"DescendingReversesTies",
                       {"         2 : a", "        10 : b", "         2 : c",
                        "         1 : d"},
                       true,
                       {"        10 : b", "         2 : c", "         2 : a",
                        "         1 : d"}},
        // Any byte that is no digit ranks like a blank, below "0"; a short
        // line counts as blanks past its end.
        CountOrderCase{"NonDigitsRankBelowZero",
                       {"        0x", "        x0", "7", "        00"},
                       false,
                       {"        x0", "        0x", "        00", "7"}},
        CountOrderCase{"AllBlankLinesStayAsTheyWere", {"b", "a", "c"}, false,
                       {"b", "a", "c"}},
        CountOrderCase{"EmptyListStaysEmpty", {}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Called without width and direction, the list overload puts the largest count first.
TEST(SortByCount, ReordersAResultSet) {
  CExStringList list;
  list.AddTail("         1 : a\r\n");
  list.AddTail("         3 : b\r\n");
  SortByCount(list);
  EXPECT_EQ(test_support::copyLines(list), (Lines{"         3 : b\r\n", "         1 : a\r\n"}));
}

// --- The document's count ----------------------------------------------------

TEST(CountCollocations, ReplacesTheColloqSetFromTheSetShown) {
  CMzrwDoc doc;
  doc.AddSortedLine("1 | k b\r\n");
  doc.AddSortedLine("2 | k a\r\n");
  // A leftover line that has to be gone afterwards: the count replaces the set instead of adding
  // to it.
  doc.AddColloqLine("old\r\n");
  doc.SetCurrentKind(ResultKind::Sorted);
  // Cleared here so that the final check can only be met by the count itself setting the flag.
  doc.setModified(false);
  CountCollocations(doc, firstAfter());
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Colloq)),
            concat({"         1 : a\r\n", "         1 : b\r\n"},
                   footer("         2", "         2")));
  EXPECT_TRUE(doc.isModified());
}

// --- Options -----------------------------------------------------------------

TEST(CollocationOptions, DefaultsAndWrittenValuesRead) {
  settings::Profile profile;
  const CollocationOptions defaults = readCollocationOptions(profile);
  EXPECT_EQ(defaults.mode, 1);
  EXPECT_FALSE(defaults.sentenceFinal || defaults.freqOrder ||
               defaults.percent || defaults.european);

  CollocationOptions written;
  // These values differ from the defaults checked above, so a reader that ignored the profile
  // would fail.
  written.mode = -5;
  written.sentenceFinal = true;
  written.freqOrder = true;
  written.percent = true;
  written.european = true;
  writeCollocationOptions(profile, written);
  const CollocationOptions read = readCollocationOptions(profile);
  EXPECT_EQ(read.mode, -5);
  EXPECT_TRUE(read.sentenceFinal && read.freqOrder && read.percent &&
              read.european);
  // With 0 as the fallback, a 1 shows that the key really was written.
  EXPECT_EQ(profile.GetProfileInt("Colloq", "Percent", 0), 1);

  // The keyword offset is not taken from the stored options; the caller supplies it, here 12.
  const CollocationParams params = makeCollocationParams(read, 12, 0);
  EXPECT_EQ(params.kw1Offset, 12u);
  EXPECT_TRUE(params.percent && params.freqOrder);
}

}  // namespace
}  // namespace mzrw::document
