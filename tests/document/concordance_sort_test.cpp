/*
 * Checks the concordance sort against hand-written results and against a plain search tree that
 * defines the order. The tests climb from the parts to the whole: the key word of a line, the text
 * comparison, the line limit, then the sort itself and its forms for a target vector and a
 * document. Random lines must match ReferenceTree, which is filled through the same wordOfLine and
 * compareText, so those two are pinned separately by the earlier cases. With several sort keys,
 * the one-thread result is the reference for more threads.
 */
#include "document/concordance_sort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/mzrw_doc.h"
#include "search/concordance_line.h"
#include "search/run_control.h"
#include "settings/profile.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

std::vector<std::string> toStrings(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

// --- Keys ------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::string line;
  // 0 is the word around keyword 1, a positive number counts words after it and a negative one
  // words before it.
  int mode;
  bool sentenceFinal;
  // Byte offset of keyword 1 within the text behind " | ", or within the whole line when that
  // prefix is absent.
  std::size_t kw1Offset;
  std::string key;
};

class SortKey : public testing::TestWithParam<KeyCase> {};

TEST_P(SortKey, IsTheWordAtTheChosenPlaceOfTheTextPart) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(wordOfLine(c.line, c.mode, c.sentenceFinal, c.kw1Offset, 0), c.key);
}

// The second bytes 0x41, 0x43 and 0x45 are also the ASCII letters A, C and E, so a scan by single
// bytes would see letters inside these characters.
const std::string kKatakanaRun = "\x83\x41\x83\x43\x83\x45";  // アイウ

// In "she was running fast", byte 12 is the i of "ing", and the key grows outwards to the whole
// word. In the sentence case "runs?" is word one; the question mark ends the count there, so word
// two is empty instead of "away". For the cut at 99 bytes, 98 x's leave room for one byte, but the
// next character needs two, so the key ends at 98.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortKey,
    testing::Values(
        // "ing" of "running" matched: the whole word is the key.
        KeyCase{"OwnWordAroundKeyword", "    7 | she was running fast\r\n", 0,
                false, 12, "running"},
        KeyCase{"FirstWordBefore", "    7 | the quick brown fox\r\n", -1, false,
                10, "quick"},
        KeyCase{"SecondWordBefore", "    7 | the quick brown fox\r\n", -2,
                false, 10, "the"},
        KeyCase{"FirstWordAfter", "    7 | the quick brown fox\r\n", 1, false,
                10, "fox"},
        KeyCase{"NoWordThatFar", "    7 | the quick brown fox\r\n", 2, false,
                10, ""},
        KeyCase{"NoPrefixMeansAllText", "the quick brown fox\r\n", -1, false, 10,
                "quick"},
        KeyCase{"SentenceEndStopsTheCount", "fox runs? away now\r\n", 2, true, 0,
                ""},
        KeyCase{"WithoutSentenceEndTheCountGoesOn", "fox runs? away now\r\n", 2,
                false, 0, "away"},
        KeyCase{"JapaneseRunIsOneWord", "    1 | ab " + kKatakanaRun + " cd\r\n",
                0, false, 3, kKatakanaRun},
        KeyCase{"LongWordCutTo99Bytes",
                std::string(120, 'x') + " key\r\n", -1, false, 121,
                std::string(99, 'x')},
        KeyCase{"CutNeverSplitsADoubleByteCharacter",
                std::string(98, 'x') + kKatakanaRun + " key\r\n", -1, false,
                105, std::string(98, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Comparison ------------------------------------------------------------

struct CompareCase {
  const char* a;
  const char* b;
  bool european;
  int expected;
};

TEST(CompareText, FoldsOnlyAsciiLettersAndOrdersUnsignedBytes) {
  // 0xC1 and 0xE1 differ by 0x20, as A and a do, which would expose folding applied to bytes above
  // ASCII. "apple" ranks below "APPLEs" because a prefix comes first.
  const CompareCase cases[] = {
      {"Apple", "apple", false, 0},
      {"Apple", "apple", true, -1},
      {"apple", "APPLEs", false, -1},
      {"_", "A", false, -1},    // 'a' is above '_' once folded
      {"_", "A", true, 1},      // but 'A' is below it
      {"z", "\x82\xa0", false, -1},  // lead bytes rank above ASCII
      {"", "a", false, -1},
      {"", "", true, 0},
      {"\xc1", "\xe1", false, -1},  // no folding beyond ASCII
  };
  for (const CompareCase& c : cases) {
    const int got = compareText(c.a, c.b, c.european);
    // Reduces the result to its sign, since the size of a positive or negative result carries no
    // meaning here.
    EXPECT_EQ((got > 0) - (got < 0), c.expected)
        << '"' << c.a << "\" vs \"" << c.b << "\" european=" << c.european;
  }
}

// --- Line limit ------------------------------------------------------------

TEST(ParseSortLimit, ReadsASigned32BitDecimalTakenAsUnsigned) {
  // Leading blanks and a sign are accepted, and reading stops at the first other character, so "
  // 12x" gives 12 and text without digits gives 0. Values beyond 32 bits are clamped before the
  // change to unsigned: -99999999999 becomes -2147483648, which is 0x80000000. "-1" turns into the
  // largest limit, in effect none.
  const struct {
    const char* text;
    std::uint32_t limit;
  } cases[] = {
      {"19000", 19000},  {"3", 3},           {"0", 0},
      {"abc", 0},        {"", 0},            {"-1", 0xFFFFFFFFu},
      {"  12x", 12},     {"+5", 5},          {"-2147483648", 0x80000000u},
      {"99999999999", 2147483647u},          {"-99999999999", 0x80000000u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSortLimit(c.text), c.limit) << '"' << c.text << '"';
  }
}

// --- Sorting -----------------------------------------------------------------

struct SortCase {
  const char* name;
  std::vector<std::string> lines;
  SortParams params;
  std::vector<std::string> sorted;
};

class SortLines : public testing::TestWithParam<SortCase> {};

TEST_P(SortLines, GivesTheExpectedLinesInOrder) {
  const SortCase& c = GetParam();
  EXPECT_EQ(toStrings(sortConcordanceLines(c.lines, c.params)), c.sorted);
}

// With keyword 1 at offset 0 and mode 1, the key of "1 | k b" is "b".
SortParams after1(bool ascending = true, std::uint32_t limit = 19000,
                  bool european = false) {
  SortParams p;
  p.mode = 1;
  p.kw1Offset = 0;
  p.ascending = ascending;
  p.limit = limit;
  p.european = european;
  return p;
}

// Five lines with keyword 1 at the start of the text part, separators between.
const std::vector<std::string> kFiveWithSeparators = {
    "-----[ A.TXT ]-----\r\n", "1 | k e\r\n", "2 | k d\r\n",
    "-----[ B.TXT ]-----\r\n", "3 | k c\r\n", "4 | k b\r\n",
    "5 | k a\r\n",
};

// Whole lines are ordered by bytes, not by number: "10 | k x" precedes "8 | k x" because 1 is
// below 8. One line more than the limit gets in: limit 3 takes e, d, c and b and stops before a,
// and limit 0 takes e. Separators are dropped without using up the limit. Duplicates are judged by
// the comparison in force, so lines that differ just in ASCII case shrink to the first one met
// unless european is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortLines,
    testing::Values(
        SortCase{"AscendingByKey",
                 {"1 | k b\r\n", "2 | k c\r\n", "3 | k a\r\n"},
                 after1(),
                 {"3 | k a\r\n", "1 | k b\r\n", "2 | k c\r\n"}},
        SortCase{"DescendingByKey",
                 {"1 | k b\r\n", "2 | k c\r\n", "3 | k a\r\n"},
                 after1(false),
                 {"2 | k c\r\n", "1 | k b\r\n", "3 | k a\r\n"}},
        SortCase{"EqualKeysFollowTheWholeLine",
                 {"9 | k x\r\n", "10 | k x\r\n", "8 | k x\r\n"},
                 after1(),
                 {"10 | k x\r\n", "8 | k x\r\n", "9 | k x\r\n"}},
        SortCase{"EmptyKeysComeFirstAscending",
                 {"1 | k b\r\n", "2 | k\r\n", "3 | k a\r\n"},
                 after1(),
                 {"2 | k\r\n", "3 | k a\r\n", "1 | k b\r\n"}},
        SortCase{"EmptyKeysComeLastDescending",
                 {"1 | k b\r\n", "2 | k\r\n", "3 | k a\r\n"},
                 after1(false),
                 {"1 | k b\r\n", "3 | k a\r\n", "2 | k\r\n"}},
        SortCase{"IdenticalLinesAppearOnce",
                 {"1 | k b\r\n", "1 | k a\r\n", "1 | k b\r\n"},
                 after1(),
                 {"1 | k a\r\n", "1 | k b\r\n"}},
        // Keys Apple and apple are equal, so the whole lines decide.
        SortCase{"CaseIsIgnoredWithoutEuropean",
                 {"2 | k apple\r\n", "1 | k Apple\r\n", "3 | k banana\r\n"},
                 after1(),
                 {"1 | k Apple\r\n", "2 | k apple\r\n", "3 | k banana\r\n"}},
        SortCase{"CaseCountsWithEuropean",
                 {"2 | k apple\r\n", "1 | k banana\r\n", "3 | k Apple\r\n"},
                 after1(true, 19000, true),
                 {"3 | k Apple\r\n", "2 | k apple\r\n", "1 | k banana\r\n"}},
        // Equal by the folded order: only the first one met is kept.
        SortCase{"LinesEqualButForCaseAppearOnceAsFirstMet",
                 {"1 | k Apple\r\n", "1 | K APPLE\r\n", "1 | k apple\r\n"},
                 after1(),
                 {"1 | k Apple\r\n"}},
        SortCase{"LinesEqualButForCaseAllStayWithEuropean",
                 {"1 | k apple\r\n", "1 | k Apple\r\n"},
                 after1(true, 19000, true),
                 {"1 | k Apple\r\n", "1 | k apple\r\n"}},
        SortCase{"LimitThreeSortsFourLinesSeparatorsUncounted",
                 kFiveWithSeparators, after1(true, 3),
                 {"4 | k b\r\n", "3 | k c\r\n", "2 | k d\r\n", "1 | k e\r\n"}},
        SortCase{"LimitZeroSortsOneLine", kFiveWithSeparators, after1(true, 0),
                 {"1 | k e\r\n"}},
        SortCase{"NoLimitSortsAllAndDropsSeparators", kFiveWithSeparators,
                 after1(true, parseSortLimit("-1")),
                 {"5 | k a\r\n", "4 | k b\r\n", "3 | k c\r\n", "2 | k d\r\n",
                  "1 | k e\r\n"}},
        SortCase{"EmptySetGivesNothing", {}, after1(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortResults, MaySortASetIntoItself) {
  std::vector<std::string> set = {"1 | k b\r\n", "2 | k a\r\n", "1 | k b\r\n"};
  // Source and target are the same vector, so the result has to be complete before the target is
  // overwritten. Three lines go in and two come out, as the repeated one is dropped.
  SortResults(set, set, after1());
  EXPECT_EQ(set, (std::vector<std::string>{"2 | k a\r\n", "1 | k b\r\n"}));
}

TEST(SortResults, ResortsTheSortedSetAndShowsIt) {
  CMzrwDoc doc;
  doc.setTitle("MZRW1");
  doc.AddSortedLine("1 | k b\r\n");
  doc.AddSortedLine("2 | k a\r\n");
  doc.SetCurrentKind(ResultKind::Sorted);
  doc.setModified(false);
  // The default options sort ascending on the first word after keyword 1, so a moves ahead of b.
  // Kind and title were set beforehand to show that they survive.
  SortResults(doc, makeSortParams(SortOptions{}, 0, 0));
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Sorted)),
            (std::vector<std::string>{"2 | k a\r\n", "1 | k b\r\n"}));
  EXPECT_EQ(doc.currentKind(), ResultKind::Sorted);
  EXPECT_EQ(doc.title(), "MZRW1");
  EXPECT_TRUE(doc.isModified());
}

TEST(MakeSortParams, TakesTheOrderFromAlphabeticalAndTheLimitFromMaxLine16) {
  SortOptions options;
  // Both order flags are off, a pair that names no order; ascending comes out false, which shows
  // it following alphabetical and not reverse.
  options.alphabetical = false;
  options.reverse = false;
  options.maxLine16 = "-1";
  options.mode = -4;
  const SortParams params = makeSortParams(options, 9, 0);
  EXPECT_FALSE(params.ascending);
  EXPECT_EQ(params.limit, 0xFFFFFFFFu);
  EXPECT_EQ(params.mode, -4);
  EXPECT_EQ(params.kw1Offset, 9u);
}

// A run control that does nothing but count how often the sort gives the message loop a turn.
struct CountingControl : search::RunControl {
  void PumpOneMessage() override { ++pumps; }
  int pumps = 0;
};

TEST(SortResults, PumpsForEveryLineReadAndStored) {
  const std::vector<std::string> source = {"1 | k b\r\n", "2 | k a\r\n"};
  std::vector<std::string> sorted;
  CountingControl control;
  SortResults(source, sorted, after1(), &control);
  // Two pumps for the lines read and two for the lines stored.
  EXPECT_EQ(control.pumps, 4);
}

// --- The search tree the order must equal ------------------------------------

// A literal unbalanced tree: key, then line, duplicates dropped on arrival.
class ReferenceTree {
 public:
  // european must match the sort being checked, as it decides both the order and which lines count
  // as duplicates. The tree is not rebalanced, so sorted input would make it, and the recursion
  // over it, as deep as the number of lines; random input keeps it shallow.
  explicit ReferenceTree(bool european) : european_(european) {}

  void insert(const std::string& key, const std::string& line) {
    // Points at the link to fill rather than at a node, so an empty tree and a missing child are
    // handled by the same final assignment.
    std::unique_ptr<Node>* slot = &root_;
    while (*slot) {
      Node& node = **slot;
      // A positive result means the stored node ranks above the new entry, which therefore goes to
      // its less side. The lines are compared just when the keys tie.
      int c = compareText(node.key, key, european_);
      if (c == 0) c = compareText(node.line, line, european_);
      // The entry met first stays and the new one is dropped. Without european this also drops
      // lines that differ just in ASCII case.
      if (c == 0) return;
      slot = c > 0 ? &node.less : &node.greater;
    }
    *slot = std::make_unique<Node>(Node{key, line, nullptr, nullptr});
  }

  std::vector<std::string> walk(bool ascending) const {
    std::vector<std::string> out;
    walk(root_.get(), ascending, out);
    return out;
  }

 private:
  struct Node {
    std::string key;
    std::string line;
    std::unique_ptr<Node> greater;
    std::unique_ptr<Node> less;
  };

  static void walk(const Node* node, bool ascending,
                   std::vector<std::string>& out) {
    if (node == nullptr) return;
    // Descending swaps the two sides, giving the exact reverse of the ascending walk, lines with
    // equal keys included.
    walk(ascending ? node->less.get() : node->greater.get(), ascending, out);
    out.push_back(node->line);
    walk(ascending ? node->greater.get() : node->less.get(), ascending, out);
  }

  bool european_;
  std::unique_ptr<Node> root_;
};

// Small alphabets, so that equal keys, lines equal but for case and exact
// duplicates are all frequent.
std::vector<std::string> randomLines(std::mt19937& random, int count) {
  // The empty string stands for a left-out word, so a line may have one word or none behind k, and
  // mode 2 then meets an empty key. "longerword1" and "longerword2" differ in their last byte
  // alone.
  const char* words[] = {"a",          "A",           "b",           "B",
                         "ab",         "aB",          "_",           "",
                         "\x82\xa0",   "longerword1", "LongerWord1", "longerword2"};
  const char* prefixes[] = {"1", "2", "10", "x", "X"};
  std::uniform_int_distribution<int> word(0, std::size(words) - 1);
  std::uniform_int_distribution<int> prefix(0, std::size(prefixes) - 1);
  std::uniform_int_distribution<int> kind(0, 15);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    if (kind(random) == 0) {
      lines.push_back("-----[ F ]-----\r\n");
      continue;
    }
    std::string line = std::string(prefixes[prefix(random)]) + " | k";
    for (int w = 0; w < 2; ++w) {
      const std::string chosen = words[word(random)];
      if (!chosen.empty()) line += " " + chosen;
    }
    lines.push_back(line + "\r\n");
  }
  return lines;
}

TEST(SortLines, OrderEqualsTheInOrderWalkOfTheSearchTree) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    const std::vector<std::string> lines = randomLines(random, 1 + round % 60);
    // The three bits of variant switch european, ascending and the mode, so the eight passes cover
    // their combinations.
    for (int variant = 0; variant < 8; ++variant) {
      SortParams params;
      params.european = (variant & 1) != 0;
      params.ascending = (variant & 2) != 0;
      params.mode = (variant & 4) != 0 ? 1 : 2;
      params.kw1Offset = 0;
      // Every seventh round uses limit 5; the others have more room than the 60 lines generated at
      // most.
      params.limit = static_cast<std::uint32_t>(round % 7 == 0 ? 5 : 19000);

      ReferenceTree tree(params.european);
      std::uint32_t taken = 0;
      for (const std::string& line : lines) {
        // Tested before a line is taken, as the sort's limit works: with limit 5 the sixth line
        // still passes, because 5 is not above 5, and the seventh does not.
        if (taken > params.limit) break;
        if (search::isSeparatorLine(line)) continue;
        ++taken;
        tree.insert(wordOfLine(line, params.mode, false, 0, 0), line);
      }
      ASSERT_EQ(toStrings(sortConcordanceLines(lines, params)),
                tree.walk(params.ascending))
          << "round " << round << " variant " << variant;
    }
  }
}

// Enough lines for the sort to run on several threads: the same order as
// the tree on every number of threads, with one key and with three.
TEST(SortLines, SeveralThreadsGiveTheOrderOfTheSearchTree) {
  std::mt19937 random(20261220);
  // Though 150000 lines are made, there are no more than 5 x 12 x 12 = 720 different ones besides
  // the separator, so the tree stays small and nearly every line is a duplicate.
  const std::vector<std::string> lines = randomLines(random, 150000);
  for (const bool ascending : {true, false}) {
    SortParams params;
    params.ascending = ascending;
    // Higher than the number of lines, so nothing is cut off and the tree loop below needs no
    // counter.
    params.limit = 1000000;
    ReferenceTree tree(params.european);
    for (const std::string& line : lines) {
      if (!search::isSeparatorLine(line)) tree.insert(wordOfLine(line, params.mode, false, 0, 0), line);
    }
    const std::vector<std::string> expected = tree.walk(ascending);
    SortParams threeKeys = params;
    // The tree knows one key, so with three keys the one-thread result is the reference. The
    // second key runs against the direction of the first, which brings mixed directions into the
    // comparison.
    threeKeys.moreKeys = {document::SortKey{2, !ascending}, document::SortKey{-1, ascending}};
    threeKeys.threads = 1;
    const std::vector<std::string> byThreeKeys = toStrings(sortConcordanceLines(lines, threeKeys));
    for (unsigned threads : {1u, 2u, 5u, 8u}) {
      params.threads = threads;
      EXPECT_EQ(toStrings(sortConcordanceLines(lines, params)), expected) << threads;
      threeKeys.threads = threads;
      EXPECT_EQ(toStrings(sortConcordanceLines(lines, threeKeys)), byThreeKeys) << threads;
    }
  }
}

// Concordance lines as a search writes them: a line-number or file-name
// prefix, context padded or cut to keyword 1's column (at times through a
// double-byte character), keyword 1, context after. Words mix ASCII in both
// cases, CP932 whose second bytes are ASCII letters, keys that share their
// first eight bytes, a word longer than a key holds, and sentence ends.
std::vector<std::string> mixedLines(std::mt19937& random, int count, std::size_t column) {
  const std::vector<std::string> words = {
      "the", "The", "THE", "a", "A", "b", "\x83\x41", "\x83\x61",  // ア ヂ
      "\x88\x9f\x83\x41", "\x93\xfa\x96\x7b\x8c\xea",         // 亜ア 日本語
      "abcdefgh", "abcdefgh1", "ABCDEFGH2", "abcdefgh12", "\x83\x41\x83\x43\x83\x45\x83\x47x",
      "fox?", "end.", "it's", std::string(120, 'w'), std::string(60, '\x82') + "\xa0"};
  // Prefixes with the bytes next to the letters (@ [ ` {) and with both cases.
  const std::vector<std::string> prefixes = {"      1", "     12", "    123", "F.TXT(3)",
                                             "f.txt(3)", "\x83\x41.TXT(7)", "@[`{AZaz",
                                             "@[`{azAZ", "@[`{azAZ(1)", "Z", "[1]", "_"};
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::uniform_int_distribution<std::size_t> prefix(0, prefixes.size() - 1);
  std::uniform_int_distribution<int> kind(0, 19);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // Of the 20 values, 0 gives a separator and 1 repeats an earlier line; otherwise a fresh line
    // is built.
    const int k = kind(random);
    if (k == 0) {
      lines.push_back("-----[ C:\\TEXT\\F.TXT ]-----\r\n");
      continue;
    }
    if (k == 1 && !lines.empty()) {  // a line met before, at times in other case
      std::string again = lines[random() % lines.size()];
      // About half of the repeats have e turned into E. Such a line, if it has an e, equals the
      // earlier one without european but is a line of its own with it.
      if (random() % 2 == 0)
        for (char& c : again) c = c == 'e' ? 'E' : c;
      lines.push_back(again);
      continue;
    }
    std::string before;
    for (int w = 0; w < 4; ++w) before += words[word(random)] + " ";
    // Brings the context to exactly column bytes, keeping its right end, so keyword 1 starts at
    // that offset in the text. With column 30, a 34-byte context loses its first 4 bytes, and a
    // 20-byte one gets 10 blanks in front.
    before = before.size() >= column ? before.substr(before.size() - column)
                                     : std::string(column - before.size(), ' ') + before;
    std::string after = "kw";
    for (int w = 0; w < 4; ++w) after += " " + words[word(random)];
    lines.push_back(prefixes[prefix(random)] + " | " + before + after + "\r\n");
  }
  return lines;
}

// Every option on mixed text, on enough lines for several threads: the
// order of the search tree, and with more keys the one-thread order.
TEST(SortLines, EveryOptionGivesTheOrderOfTheSearchTreeOnMixedText) {
  std::mt19937 random(202612);
  const std::size_t column = 30;
  const std::vector<std::string> lines = mixedLines(random, 2 * 32768 + 5000, column);
  const int modes[] = {-5, -3, -1, 0, 1, 2, 4, 5};
  for (int variant = 0; variant < 8; ++variant) {
    SortParams params;
    params.european = (variant & 1) != 0;
    params.ascending = (variant & 2) != 0;
    params.sentenceFinal = (variant & 4) != 0;
    params.mode = modes[variant];
    params.kw1Offset = column;
    // Variants 0, 3 and 6 use 66000. With about one line in twenty a separator, some 67000 of the
    // 70536 lines can be expected to count, so this limit is low enough to cut into the input.
    params.limit = variant % 3 == 0 ? 66000 : 0xFFFFFFFFu;
    params.threads = 1 + static_cast<unsigned>(variant % 5);

    ReferenceTree tree(params.european);
    // 64 bits wide, so the count could pass even the limit 0xFFFFFFFF without wrapping to zero.
    std::uint64_t taken = 0;
    for (const std::string& line : lines) {
      if (taken > params.limit) break;
      if (search::isSeparatorLine(line)) continue;
      ++taken;
      std::string key = wordOfLine(line, params.mode, params.sentenceFinal, column, 0);
      tree.insert(key, line);
    }
    ASSERT_EQ(toStrings(sortConcordanceLines(lines, params)), tree.walk(params.ascending))
        << "variant " << variant;

    SortParams threeKeys = params;
    // Steps of 3 and 5 modulo 8 pick two further modes, different from each other and from the
    // main one: variant 0 sorts by -5, then 0, then 2.
    threeKeys.moreKeys = {document::SortKey{modes[(variant + 3) % 8], (variant & 1) == 0},
                          document::SortKey{modes[(variant + 5) % 8], params.ascending}};
    threeKeys.threads = 1;
    const std::vector<std::string> oneThread = toStrings(sortConcordanceLines(lines, threeKeys));
    threeKeys.threads = 6;
    ASSERT_EQ(toStrings(sortConcordanceLines(lines, threeKeys)), oneThread)
        << "variant " << variant;
  }
}

// --- Options -----------------------------------------------------------------

TEST(SortOptions, MissingKeysGiveTheDefaults) {
  const SortOptions options = readSortOptions(settings::Profile());
  EXPECT_EQ(options.mode, 1);
  EXPECT_FALSE(options.reverse);
  EXPECT_TRUE(options.alphabetical);
  EXPECT_FALSE(options.sentenceFinal);
  EXPECT_FALSE(options.european);
  // The limit is held as text, not as a number; parseSortLimit gives it a value when the sort
  // parameters are made.
  EXPECT_EQ(options.maxLine16, "19000");
}

TEST(SortOptions, WrittenOptionsReadBack) {
  settings::Profile profile;
  SortOptions written;
  // The values written here differ from the defaults, so a reader that ignored the profile would
  // fail.
  written.mode = -3;
  written.reverse = true;
  written.alphabetical = false;
  written.sentenceFinal = true;
  written.european = true;
  written.maxLine16 = "-1";
  writeSortOptions(profile, written);
  const SortOptions read = readSortOptions(profile);
  EXPECT_EQ(read.mode, -3);
  EXPECT_TRUE(read.reverse);
  EXPECT_FALSE(read.alphabetical);
  EXPECT_TRUE(read.sentenceFinal);
  EXPECT_TRUE(read.european);
  EXPECT_EQ(read.maxLine16, "-1");
  EXPECT_EQ(profile.GetProfileString("Sort", "MaxLine16"), "-1");
  // The fallback 7 is neither flag value, so the 0 must come from the stored key.
  EXPECT_EQ(profile.GetProfileInt("Sort", "Alphabetical", 7), 0);
}

}  // namespace
}  // namespace mzrw::document
