// Whole runs over small corpora: prefixes, separators, counts, the keyword-2
// range, phrases, case folding, cuts of double-byte characters, positional
// and KWOC matching, and a stop in the middle of a file. Every expected line
// is written out byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run_fixture.h"
#include "search/kwic_run.h"
#include "search/kwoc_run.h"
#include "text/sjis.h"

namespace mzrw::search {
namespace {

using testing::CollectingSink;
using testing::RunFixture;
using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<const char*, const char*>>;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Shift-JIS characters used below.
constexpr const char* kKanaA = "\x83\x41";  // the second byte is 'A'
const std::string kKana14 =  // fourteen katakana, trail bytes 0x41-0x5A
    "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x83\x4A\x83\x4C"
    "\x83\x4E\x83\x50\x83\x52\x83\x54\x83\x56\x83\x58\x83\x5A";
// Two bytes per character, so 18 bytes skip nine. An odd offset into these strings would split a
// character.
const std::string kKanaLast5 = kKana14.substr(18);  // the five after the ninth
const std::string kKanaFirst5 = kKana14.substr(0, 10);
const std::string kKanaFirst6 = kKana14.substr(0, 12);
const std::string kFullCat = "\x82\x62\x82\x81\x82\x94";  // mixed case
const std::string kFullCAT = "\x82\x62\x82\x60\x82\x73";  // upper case
const std::string kFullcat = "\x82\x83\x82\x81\x82\x94";  // lower case
const std::string kNihongo = "\x93\xfa\x96\x7b\x8c\xea";  // 'Japanese'
// Ends with the first two characters of kNihongo, and kGoDesu begins with the third, so the word
// exists only when the two lines are joined with nothing between them.
const std::string kKoreWaNihon = "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b";
const std::string kGoDesu = "\x8c\xea\x82\xc5\x82\xb7";

// Called after a test's own settings, so that the row has the last word on a key.
void apply(RunFixture& f, const Settings& settings) {
  for (const auto& [key, value] : settings) f.set("Options", key, value);
}

// The first word of a group doubles as the plain keyword, with the full list beside it. The
// options are copied from the fixture here, so settings have to be made before this call; later
// ones do not reach the input.
KwicRunInput kwicInput(const RunFixture& f, std::vector<std::string> kw1,
                       std::vector<std::string> kw2 = {}) {
  KwicRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  // Taken before the move below, which leaves the list's contents unspecified. front() needs at
  // least one word, hence the check for an empty list.
  input.keyword1 = kw1.empty() ? std::string() : kw1.front();
  input.keyword2 = kw2.empty() ? std::string() : kw2.front();
  input.keyword1List = std::move(kw1);
  input.options = f.options();
  // The search command stores keyword 2 reversed when it is searched before.
  if (input.options.Mae == 1)
    for (std::string& word : kw2) text::ReverseText(word);
  // Moved after the reversal, so under Mae the list holds reversed words while keyword2 keeps the
  // readable form.
  input.keyword2List = std::move(kw2);
  return input;
}

Lines runKwic(RunFixture& f, const KwicRunInput& input) {
  CollectingSink sink;
  RunKwicSearch(input, f.env(), sink, f.control);
  return sink.lines;
}

// Takes the list by value and returns it changed, so expected lines can be written without their
// line ends.
Lines crlf(Lines lines) {
  for (std::string& line : lines) line += "\r\n";
  return lines;
}

// ---------------------------------------------------------------- prefixes

struct PrefixCase {
  // Becomes part of the test's name through the lambda at the end of the suite, so it must be
  // unique there and made of letters, digits and underscores.
  const char* name;
  Settings settings;
  Lines expected;
};

class KwicPrefixes : public ::testing::TestWithParam<PrefixCase> {};

// Names of different length show that the tag field takes its width from the longest, with shorter
// tags padded on the left. D:\LONGNAME.TXT has 15 bytes; with its colon and the ten bytes of the
// number part, a width of 40 leaves 40 - 16 - 10 = 14 for the text.
TEST_P(KwicPrefixes, TagFillsItsFieldAndTheTextKeepsTheKeywordColumn) {
  const PrefixCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "40");
  apply(f, c.settings);
  f.write("a.txt", "cat\n");
  f.write("longname.txt", "x\ncat\n");
  EXPECT_EQ(runKwic(f, kwicInput(f, {"cat"})), crlf(c.expected));
}

// The compiler form swaps the colon and a seven-wide number for brackets around a six-wide one,
// eight bytes either way, so the keyword column does not move. In the last row both tag options
// are on: the field keeps the 15 bytes of the path while the name fills 12, which leaves three
// blanks before LONGNAME.TXT.
INSTANTIATE_TEST_SUITE_P(
    Tags, KwicPrefixes,
    ::testing::Values(
        // Tag width 15 + 1, text width 14, column 6.
        PrefixCase{"PathAsListedWithLineNumbers",
                   {{"TagAsIs", "1"}},
                   {"       D:\\A.TXT:      1 |      cat/",
                    "D:\\LONGNAME.TXT:      2 |    x/cat/"}},
        // Tag width 12 + 1, text width 17, column 7.
        PrefixCase{"FileNameWithLineNumbers",
                   {{"TagFName", "1"}},
                   {"       A.TXT:      1 |       cat/",
                    "LONGNAME.TXT:      2 |     x/cat/"}},
        PrefixCase{"FileNameInCompilerForm",
                   {{"TagFName", "1"}, {"TagForm", "1"}},
                   {"       A.TXT(     1) |       cat/",
                    "LONGNAME.TXT(     2) |     x/cat/"}},
        PrefixCase{"PathInCompilerForm",
                   {{"TagAsIs", "1"}, {"TagForm", "1"}},
                   {"       D:\\A.TXT(     1) |      cat/",
                    "D:\\LONGNAME.TXT(     2) |    x/cat/"}},
        // No line numbers: tag width 12 + 3, text width 25, column 11; the
        // compiler form needs line numbers and is not taken.
        PrefixCase{"FileNameWithoutLineNumbersIgnoresCompilerForm",
                   {{"TagFName", "1"}, {"TagForm", "1"}, {"LineNumber", "1"}},
                   {"       A.TXT |           cat/",
                    "LONGNAME.TXT |         x/cat/"}},
        // The field is as wide as the longest path, the tag is the name.
        PrefixCase{"FileNameInTheFieldOfThePath",
                   {{"TagAsIs", "1"}, {"TagFName", "1"}},
                   {"          A.TXT:      1 |      cat/",
                    "   LONGNAME.TXT:      2 |    x/cat/"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- separators and counts

struct SeparatorCase {
  const char* name;
  Settings settings;
  const char* keyword;
  Lines expected;
};

// Width 30 with line numbers: text width 19, column 8.
const std::string kB1 = "      1 |        cat/cat/ca";
const std::string kB2 = "      2 |    cat/cat/cat/";
// Two earlier lines give eight bytes, one more than the seven that fit, so the first c is cut off.
const std::string kB3 = "      3 | at/cat/cat/";
const std::string kSepA = "-----[ D:\\A.TXT ]-----";
const std::string kSepB = "-----[ D:\\B.TXT ]-----";

class KwicSeparatorsAndCounts
    : public ::testing::TestWithParam<SeparatorCase> {};

// a.txt has no hit and b.txt has three, one per line, so the rows can tell output for opened files
// from output for files with hits.
TEST_P(KwicSeparatorsAndCounts, FollowTheOptions) {
  const SeparatorCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "30");
  apply(f, c.settings);
  f.write("a.txt", "none\n");
  f.write("b.txt", "cat\ncat\ncat\n");
  EXPECT_EQ(runKwic(f, kwicInput(f, {c.keyword})), crlf(c.expected));
}

// SepMatched takes precedence over NoSeparator, and TagFName shortens the name in the separator as
// well. A count follows its file's hits, and the total comes last. CountMatched drops the zero
// count of a.txt; with keyword zzz it drops the total too, while Count alone still prints Total :
// 0. In the tagged row a text width of 14 shows 12 bytes: five blanks and cat/cat.
INSTANTIATE_TEST_SUITE_P(
    Modes, KwicSeparatorsAndCounts,
    ::testing::Values(
        SeparatorCase{"EveryOpenedFile", {}, "cat",
                      {kSepA, kSepB, kB1, kB2, kB3}},
        SeparatorCase{"OnlyBeforeTheFirstHit", {{"SepMatched", "1"}}, "cat",
                      {kSepB, kB1, kB2, kB3}},
        SeparatorCase{"None", {{"NoSeparator", "1"}}, "cat", {kB1, kB2, kB3}},
        SeparatorCase{"MatchedEvenWithNoSeparator",
                      {{"NoSeparator", "1"}, {"SepMatched", "1"}}, "cat",
                      {kSepB, kB1, kB2, kB3}},
        // Tag width 6, text width 14, column 6.
        SeparatorCase{"MatchedWithFileNameTags",
                      {{"SepMatched", "1"}, {"TagFName", "1"}}, "cat",
                      {"-----[ B.TXT ]-----", "B.TXT:      1 |      cat/cat",
                       "B.TXT:      2 |  cat/cat/cat",
                       "B.TXT:      3 | /cat/cat/"}},
        SeparatorCase{"CountsForEveryFile", {{"Count", "1"}}, "cat",
                      {kSepA, "D:\\A.TXT : 0", kSepB, kB1, kB2, kB3,
                       "D:\\B.TXT : 3", "Total : 3"}},
        SeparatorCase{"CountsOnlyForFilesWithHits",
                      {{"Count", "1"}, {"CountMatched", "1"}}, "cat",
                      {kSepA, kSepB, kB1, kB2, kB3, "D:\\B.TXT : 3",
                       "Total : 3"}},
        SeparatorCase{"NoTotalWithoutHitsWhenMatchedOnly",
                      {{"Count", "1"}, {"CountMatched", "1"}}, "zzz",
                      {kSepA, kSepB}},
        SeparatorCase{"TotalZeroCounted", {{"Count", "1"}}, "zzz",
                      {kSepA, "D:\\A.TXT : 0", kSepB, "D:\\B.TXT : 0",
                       "Total : 0"}},
        SeparatorCase{"MatchedOnlyNeedsCount", {{"CountMatched", "1"}}, "cat",
                      {kSepA, kSepB, kB1, kB2, kB3}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ keyword-2 range

struct RangeCase {
  const char* name;
  Settings settings;
  std::string file;
  Lines expected;  // empty: the hit is dropped
};

class KwicKeyword2Range : public ::testing::TestWithParam<RangeCase> {};

// Width 60 without line numbers or separators: text width 57, column 27.
TEST_P(KwicKeyword2Range, KeepsOrDropsTheHit) {
  const RangeCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "60");
  // Setting LineNumber to 1 leaves the line numbers out, which frees their place for the text.
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  apply(f, c.settings);
  f.write("a.txt", c.file);
  // kwicInput reads the fixture's options, so the row's settings must already be applied; the Mae
  // rows depend on that for the reversal of dog.
  EXPECT_EQ(runKwic(f, kwicInput(f, {"cat"}, {"dog"})), crlf(c.expected));
}

// An empty section loads AndSearch as 1, so it is cleared along with setting NotSearch.
const Settings kNot = {{"AndSearch", "0"}, {"NotSearch", "1"}};
// Bummatsu makes a sentence end close the range searched for keyword 2, so a dog after the
// question mark counts as absent and NOT keeps the hit.
const Settings kNotSentence = {
    {"AndSearch", "0"}, {"NotSearch", "1"}, {"Bummatsu", "1"}};
const Settings kBefore = {{"Mae", "1"}};
const Settings kBeforeSentence = {{"Mae", "1"}, {"Bummatsu", "1"}};
const Settings kBeforeNot = {
    {"Mae", "1"}, {"AndSearch", "0"}, {"NotSearch", "1"}};
const Settings kSentence = {{"Bummatsu", "1"}};

// With nothing before cat, 26 blanks put it in column 27. Text in front uses up blanks: the eight
// bytes before the hit in "dog and cat" leave 18. At the far edge, cat, a blank and 25 x put dog
// at 27 + 29 = 56, inside the width of 57; one more x puts it at 57 and the hit is dropped. The
// line shown ends two bytes short of the width, after 26 + 29 = 55.
INSTANTIATE_TEST_SUITE_P(
    AfterAndBefore, KwicKeyword2Range,
    ::testing::Values(
        RangeCase{"AfterPresent", {}, "cat and dog\n",
                  {blanks(26) + "cat and dog/"}},
        RangeCase{"AfterAbsent", {}, "cat and bird\n", {}},
        RangeCase{"AfterOnlyBeforeIt", {}, "dog and cat\n", {}},
        RangeCase{"AfterOnTheNextLine", {}, "cat sat\ndog\n",
                  {blanks(26) + "cat sat/dog/"}},
        RangeCase{"QuestionMarkEndsTheSentence", kSentence, "cat aaa? dog\n",
                  {}},
        RangeCase{"PlainCommaDoesNotEndIt", kSentence, "cat aaa, dog\n",
                  {blanks(26) + "cat aaa, dog/"}},
        RangeCase{"QuestionMarkIgnoredWithoutTheFlag", {}, "cat aaa? dog\n",
                  {blanks(26) + "cat aaa? dog/"}},
        RangeCase{"NotPresentDrops", kNot, "cat and dog\n", {}},
        RangeCase{"NotAbsentKeeps", kNot, "cat and bird\n",
                  {blanks(26) + "cat and bird/"}},
        RangeCase{"NotBeyondTheSentenceKeeps", kNotSentence, "cat aaa? dog\n",
                  {blanks(26) + "cat aaa? dog/"}},
        // Keyword 2 begins at byte 56 of the context, just inside the text
        // width, although the text part no longer shows it.
        RangeCase{"AfterJustInsideTheTextWidth", {},
                  "cat " + std::string(25, 'x') + "dog\n",
                  {blanks(26) + "cat " + std::string(25, 'x')}},
        RangeCase{"AfterAtTheTextWidth", {},
                  "cat " + std::string(26, 'x') + "dog\n", {}},
        RangeCase{"BeforePresent", kBefore, "dog and cat\n",
                  {blanks(18) + "dog and cat/"}},
        RangeCase{"BeforeOnlyAfterIt", kBefore, "cat and dog\n", {}},
        RangeCase{"BeforeOnThePreviousLine", kBefore, "a dog\ncat sat\n",
                  {blanks(20) + "a dog/cat sat/"}},
        RangeCase{"BeforeNotOnThePreviousLineDrops", kBeforeNot,
                  "a dog\ncat sat\n", {}},
        RangeCase{"BeforeNotAbsentKeeps", kBeforeNot, "a bird\ncat sat\n",
                  {blanks(19) + "a bird/cat sat/"}},
        RangeCase{"BeforeQuestionMarkStartsTheSentence", kBeforeSentence,
                  "dog? a cat\n", {}},
        RangeCase{"AfterWholeWord", {{"KW2Both", "1"}}, "cat hotdog dog\n",
                  {blanks(26) + "cat hotdog dog/"}},
        RangeCase{"AfterWholeWordMissing", {{"KW2Both", "1"}}, "cat hotdog\n",
                  {}},
        RangeCase{"BeforeWholeWord", {{"Mae", "1"}, {"KW2Both", "1"}},
                  "a dog cat\n", {blanks(20) + "a dog cat/"}},
        RangeCase{"BeforeWholeWordMissing", {{"Mae", "1"}, {"KW2Both", "1"}},
                  "hotdog cat\n", {}},
        RangeCase{"AfterFoldedCase", {{"IgnoreCase", "1"}}, "CAT and DOG\n",
                  {blanks(26) + "CAT and DOG/"}},
        RangeCase{"BeforeSentenceWithoutBoundaryAndLongRightSide",
                  kBeforeSentence,
                  "dog ran to the cat and a long tail ends\n",
                  {blanks(11) + "dog ran to the cat and a long tail ends/"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- layout of the text part

struct LayoutCase {
  const char* name;
  Settings settings;
  std::string keyword;
  std::string file;
  Lines expected;
};

class KwicLayout : public ::testing::TestWithParam<LayoutCase> {};

// Width 30 without line numbers or separators: text width 27; column 12
// for a three-byte keyword, 11 for a six-byte one; at most 25 bytes shown.
TEST_P(KwicLayout, TextPartIsExact) {
  // The columns fit half the room the keyword leaves, rounded up: (27 - 3) / 2 is 12, and (27 - 6)
  // / 2 is 10.5, giving 11. With the hit in column 12, the 25 bytes shown are 11 before it and 14
  // from its start.
  const LayoutCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "30");
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  apply(f, c.settings);
  f.write("a.txt", c.file);
  EXPECT_EQ(runKwic(f, kwicInput(f, {c.keyword})), crlf(c.expected));
}

// A phrase's blank matches the slash of a line end. CRLF=1 puts a blank there instead; NoCRLF=1
// puts nothing, giving ofthe, which does not match, and precat, which fails the whole-word test.
// Of the 11 bytes left of column 12, five kana take ten and the odd one becomes a blank, unless a
// real blank before cat fills it. On the right, cat and five kana take 13 of 14 bytes, and the
// half character that would follow is shown as a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, KwicLayout,
    ::testing::Values(
        LayoutCase{"PhraseOverTheLineEndMarker", {}, "of the",
                   "one of\nthe best\n", {blanks(6) + "one of/the best/"}},
        LayoutCase{"PhraseOverABlankLineEnd", {{"CRLF", "1"}}, "of the",
                   "one of\nthe best\n", {blanks(6) + "one of the best "}},
        LayoutCase{"PhraseNotJoinedWithoutLineEnds", {{"NoCRLF", "1"}},
                   "of the", "one of\nthe best\n", {}},
        LayoutCase{"FullWidthLettersFoldedButShownAsTheyAre",
                   {{"IgnoreCase", "1"}}, kFullCat,
                   kFullCAT + " and cat\n",
                   {blanks(10) + kFullCAT + " and cat/"}},
        LayoutCase{"AsciiKeywordNeverFindsFullWidthLetters",
                   {{"IgnoreCase", "1"}}, "cat", kFullCAT + "\n", {}},
        LayoutCase{"RightSideFromTheFiveFollowingLines", {}, "cat",
                   "cat\na\nb\nc\nd\ne\nf\n",
                   {blanks(11) + "cat/a/b/c/d/e/"}},
        // The left cut falls on the first byte of the ninth character: that
        // character is not shown and its place is a blank.
        LayoutCase{"LeftCutAtACharacterStart", {}, "cat",
                   kKana14 + "cat\n", {" " + kKanaLast5 + "cat/"}},
        // The left cut falls on a second byte, which is never shown.
        LayoutCase{"LeftCutOnASecondByte", {}, "cat", kKana14 + " cat\n",
                   {kKanaLast5 + " cat/"}},
        LayoutCase{"RightCutThroughACharacterLeavesABlank", {}, "cat",
                   "cat" + kKanaFirst6 + "\n",
                   {blanks(11) + "cat" + kKanaFirst5 + " "}},
        LayoutCase{"RightCutBeforeACharacter", {}, "cat",
                   "cat." + kKanaFirst6 + "\n",
                   {blanks(11) + "cat." + kKanaFirst5}},
        // A hit at the start of a line passes the test on the line itself
        // but is judged again against the end of the previous line.
        LayoutCase{"WordAtLineStartJoinedToThePreviousLine",
                   {{"KW1Both", "1"}, {"NoCRLF", "1"}}, "cat",
                   "pre\ncat sat\n", {}},
        LayoutCase{"WordAtLineStartAfterPunctuation",
                   {{"KW1Both", "1"}, {"NoCRLF", "1"}}, "cat",
                   "pre.\ncat sat\n", {blanks(7) + "pre.cat sat"}},
        LayoutCase{"WordAtLineStartAfterTheMarker", {{"KW1Both", "1"}}, "cat",
                   "pre\ncat sat\n", {blanks(7) + "pre/cat sat/"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------- positional

PositionFlags at(std::initializer_list<int> offsets) {
  PositionFlags flags{};
  for (int offset : offsets) flags[positionIndex(offset)] = true;
  return flags;
}

struct PositionalCase {
  const char* name;
  Settings settings;
  std::vector<std::string> keyword2;
  PositionFlags positions;
  bool andSearch;
  bool sentenceEnd;
  std::string file;
  Lines expected;
};

class PositionalRun : public ::testing::TestWithParam<PositionalCase> {};

// Width 60 without line numbers or separators: column 27.
TEST_P(PositionalRun, TestsTheWordsAtTheChosenPlaces) {
  const PositionalCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "60");
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  apply(f, c.settings);
  f.write("a.txt", c.file);
  // Called without keyword 2, so a Mae setting finds nothing to reverse; the list is filled in
  // below as written.
  KwicRunInput input = kwicInput(f, {"cat"});
  input.keyword2List = c.keyword2;  // never reversed here
  input.keyword2 = c.keyword2.empty() ? std::string() : c.keyword2.front();
  // Switches from the range test to the test by word places: in "the dog cat" the dog lies before
  // the hit, and with places 1 and 2 chosen it does not count.
  input.positionMode = true;
  input.positions = c.positions;
  input.stopAtSentenceEnd = c.sentenceEnd;
  // Set after the options were copied, so the row decides between AND and NOT whatever the
  // settings say. Clearing AndSearch is enough to get NOT; NotSearch is left as read.
  input.options.AndSearch = c.andSearch ? 1 : 0;
  EXPECT_EQ(runKwic(f, input), crlf(c.expected));
}

// Chosen places are alternatives: in "the cat big dog", place 1 holds big and fails, then place 2
// holds dog, which keeps the hit or, under NOT, drops it. Line ends separate words, so a dog
// opening the next line is at place 1 and a big ending the previous one at place -1. The last row
// has neither keyword 2 nor places and keeps both hits; the second has four bytes in front of it,
// hence 22 blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionalRun,
    ::testing::Values(
        PositionalCase{"SecondWordAfterTestedWhenTheFirstFails", {}, {"dog"},
                       at({1, 2}), true, false, "the cat big dog\n",
                       {blanks(22) + "the cat big dog/"}},
        PositionalCase{"FirstWordAfter", {}, {"dog"}, at({1, 2}), true, false,
                       "the cat dog\n", {blanks(22) + "the cat dog/"}},
        PositionalCase{"WordBeforeNotChosen", {}, {"dog"}, at({1, 2}), true,
                       false, "the dog cat\n", {}},
        PositionalCase{"NotFirstWordAfter", {}, {"dog"}, at({1, 2}), false,
                       false, "the cat dog\n", {}},
        PositionalCase{"NotSecondWordAfter", {}, {"dog"}, at({1, 2}), false,
                       false, "the cat big dog\n", {}},
        PositionalCase{"NotAbsent", {}, {"dog"}, at({1, 2}), false, false,
                       "the cat sat\n", {blanks(22) + "the cat sat/"}},
        PositionalCase{"WordAfterOnTheNextLine", {}, {"dog"}, at({1}), true,
                       false, "the cat\ndog days\n",
                       {blanks(22) + "the cat/dog days/"}},
        PositionalCase{"PartOfKeyword1sOwnWord", {}, {"s"}, at({0}), true,
                       false, "cats\n", {blanks(26) + "cats/"}},
        PositionalCase{"WholeWordRequired", {{"KW2Both", "1"}}, {"s"}, at({0}),
                       true, false, "cats\n", {}},
        PositionalCase{"WordBeforeEndsThePreviousLine", {}, {"big"}, at({-1}),
                       true, false, "a big\ncat sat\n",
                       {blanks(20) + "a big/cat sat/"}},
        PositionalCase{"SentenceEndStopsTheWordsAfter", {}, {"dog"}, at({1}),
                       true, true, "cat? dog\n", {}},
        PositionalCase{"SentenceEndIgnoredWithoutTheFlag", {}, {"dog"},
                       at({1}), true, false, "cat? dog\n",
                       {blanks(26) + "cat? dog/"}},
        PositionalCase{"Keyword2Group", {}, {"dog", "bird"}, at({3}), true,
                       false, "cat eats the bird\n",
                       {blanks(26) + "cat eats the bird/"}},
        PositionalCase{"IgnoreCase", {{"IgnoreCase", "1"}}, {"Dog"}, at({1}),
                       true, false, "cat DOG\n", {blanks(26) + "cat DOG/"}},
        PositionalCase{"BeforeOptionLeavesKeyword2Unreversed", {{"Mae", "1"}},
                       {"dog"}, at({1}), true, false, "cat dog\n",
                       {blanks(26) + "cat dog/"}},
        PositionalCase{"EmptyKeyword2KeepsEveryHit", {}, {}, at({}), true,
                       false, "cat cat\n",
                       {blanks(26) + "cat cat/", blanks(22) + "cat cat/"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- KWOC

enum class Combine { And, Not, Or };

struct KwocCase {
  const char* name;
  Settings settings;
  // Must hold at least one word, since the test calls front() on it; keyword 2 may be empty.
  std::vector<std::string> keyword1;
  std::vector<std::string> keyword2;
  Combine combine;
  bool keywordOrder;
  std::string file;
  Lines expected;
};

class KwocMatching : public ::testing::TestWithParam<KwocCase> {};

TEST_P(KwocMatching, ListsTheMatchingLines) {
  const KwocCase& c = GetParam();
  RunFixture f;
  apply(f, c.settings);
  f.write("a.txt", c.file);
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = c.keyword1.front();
  input.keyword2 = c.keyword2.empty() ? std::string() : c.keyword2.front();
  input.keyword1List = c.keyword1;
  input.keyword2List = c.keyword2;
  input.options = f.options();
  // One of the three flags ends up set, replacing what the fixture's options held. They live in
  // options.kwoc, apart from the AndSearch that the positional KWIC test sets.
  input.options.kwoc.AndSearch = c.combine == Combine::And;
  input.options.kwoc.NotSearch = c.combine == Combine::Not;
  input.options.kwoc.OrSearch = c.combine == Combine::Or;
  // With the order on, keyword 2 has to follow keyword 1 in the line, so "dog then cat" is left
  // out.
  input.keywordOrder = c.keywordOrder;
  CollectingSink sink;
  RunKwocSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(sink.lines, crlf(c.expected));
}

const std::string kAndFile = "cat and dog\ncat only\ndog alone\n";
const std::string kOrderFile = "cat then dog\ndog then cat\n";

// By default a separator precedes each hit. The blank that ends a printed line stands for its line
// end; NoCRLF removes it. A group is tried in list order. For "cat dog mouse" in keyword order,
// AND with mouse listed first fails on mouse, which has no dog after it, and goes on to cat, which
// has. NOT does not go on: with mouse first the line is kept, with cat first it is dropped because
// dog follows. A match that runs over a line end prints both lines under one separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, KwocMatching,
    ::testing::Values(
        KwocCase{"And", {}, {"cat"}, {"dog"}, Combine::And, false, kAndFile,
                 {kSepA, "      1 | cat and dog "}},
        KwocCase{"Not", {}, {"cat"}, {"dog"}, Combine::Not, false, kAndFile,
                 {kSepA, "      2 | cat only "}},
        KwocCase{"OrNeverLooksAtKeyword2", {}, {"cat"}, {"dog"}, Combine::Or,
                 false, kAndFile,
                 {kSepA, "      1 | cat and dog ", kSepA,
                  "      2 | cat only "}},
        KwocCase{"KeywordOrder", {}, {"cat"}, {"dog"}, Combine::And, true,
                 kOrderFile, {kSepA, "      1 | cat then dog "}},
        KwocCase{"AnyOrder", {}, {"cat"}, {"dog"}, Combine::And, false,
                 kOrderFile,
                 {kSepA, "      1 | cat then dog ", kSepA,
                  "      2 | dog then cat "}},
        KwocCase{"Keyword1GroupTriesTheNextWord", {}, {"mouse", "cat"},
                 {"dog"}, Combine::And, true, "cat dog mouse\n",
                 {kSepA, "      1 | cat dog mouse "}},
        // NOT decides on the first keyword-1 word found in list order.
        KwocCase{"NotDecidedByTheFirstGroupWordFound", {}, {"mouse", "cat"},
                 {"dog"}, Combine::Not, true, "cat dog mouse\n",
                 {kSepA, "      1 | cat dog mouse "}},
        KwocCase{"NotDecidedByTheOtherGroupOrder", {}, {"cat", "mouse"},
                 {"dog"}, Combine::Not, true, "cat dog mouse\n", {}},
        KwocCase{"PhraseOverTheBlankLineEndShowsTheNextLine", {}, {"of the"},
                 {}, Combine::And, false, "one of\nthe best\n",
                 {kSepA, "      1 | one of ", "      2 | the best "}},
        KwocCase{"PhraseNotJoinedWithoutLineEnds", {{"NoCRLF", "1"}},
                 {"of the"}, {}, Combine::And, false, "one of\nthe best\n",
                 {}},
        KwocCase{"JapaneseWordSplitOverTwoLines", {{"NoCRLF", "1"}},
                 {kNihongo}, {}, Combine::And, false,
                 kKoreWaNihon + "\n" + kGoDesu + "\n",
                 {kSepA, "      1 | " + kKoreWaNihon, "      2 | " + kGoDesu}},
        KwocCase{"FullWidthLettersFolded", {{"IgnoreCase", "1"}}, {kFullCat},
                 {}, Combine::And, false,
                 kFullCAT + "\n" + kFullcat + "\nCAT\n",
                 {kSepA, "      1 | " + kFullCAT + " ", kSepA,
                  "      2 | " + kFullcat + " "}},
        KwocCase{"SecondByteOfAKanaIsNoLetter", {}, {"A"}, {}, Combine::And,
                 false, std::string(kKanaA) + "\n", {}},
        KwocCase{"AsciiLettersFolded", {{"IgnoreCase", "1"}}, {"Cat"}, {},
                 Combine::And, false, "CAT\ncat\n",
                 {kSepA, "      1 | CAT ", kSepA, "      2 | cat "}},
        // Keyword 2 runs over the line end: the next line is shown too.
        KwocCase{"Keyword2PhraseOverTheLineEnd", {}, {"cat"}, {"big dog"},
                 Combine::And, false, "cat is big\ndog days\n",
                 {kSepA, "      1 | cat is big ", "      2 | dog days "}},
        KwocCase{"NoSeparatorOption", {{"NoSeparator", "1"}}, {"cat"}, {},
                 Combine::And, false, "cat\nx\ncat\n",
                 {"      1 | cat ", "      3 | cat "}},
        KwocCase{"BeforeOptionLeavesKeyword2Unreversed", {{"Mae", "1"}},
                 {"cat"}, {"dog"}, Combine::And, false, "cat dog\n",
                 {kSepA, "      1 | cat dog "}}),
    [](const auto& info) { return std::string(info.param.name); });

// longname.txt has no hit and prints nothing, but its name still sets the field to 12, so A.TXT is
// padded with seven blanks. One separator covers the hit and its two context lines.
TEST(KwocRunCases, ContextLinesShareTheTagOnlyLayout) {
  RunFixture f;
  f.set("Options", "TagFName", "1");
  f.set("Options", "LineNumber", "1");
  f.write("a.txt", "x\ncat\ny\n");
  f.write("longname.txt", "none\n");
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = "cat";
  input.keyword1List = {"cat"};
  input.options = f.options();
  input.before = 1;
  input.after = 1;
  CollectingSink sink;
  RunKwocSearch(input, f.env(), sink, f.control);
  // Tag width 12 + 3: the tag field is 12 wide.
  EXPECT_EQ(sink.lines, crlf({"-----[ A.TXT ]-----", "       A.TXT | x ",
                              "       A.TXT | cat ", "       A.TXT | y "}));
}

TEST(KwicRunCases, Keyword2OfDoubleByteCharactersFoundBeforeKeyword1) {
  RunFixture f;
  f.set("Options", "Xsize", "60");
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  f.set("Options", "Mae", "1");
  f.write("a.txt", kNihongo + " cat\n" + kGoDesu + " cat\n");
  // Keyword 2 is the first two characters of the word before the first hit.
  KwicRunInput input = kwicInput(f, {"cat"}, {kNihongo.substr(0, 4)});
  const std::string first = blanks(19) + kNihongo + " cat/" + kGoDesu + " cat/";
  const std::string second =
      blanks(8) + kNihongo + " cat/" + kGoDesu + " cat/";
  // Line 2's hit sees line 1 in its left context.
  EXPECT_EQ(runKwic(f, input), crlf({first, second}));
}

// The second bytes in kKana14 are ASCII letters, but 0x9F could itself open a Shift-JIS character,
// so the value of a byte does not tell which half it is; that has to come from its place in the
// line. Fourteen characters and a blank make 29 bytes, of which 11 fit before column 12: five
// characters and the blank.
TEST(KwicRunCases, LeftCutOnASecondByteInTheLeadRangeShowsNoHalfCharacter) {
  RunFixture f;
  f.set("Options", "Xsize", "30");
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  std::string smallA;  // 0x82 0x9F: its second byte lies in the lead range
  for (int i = 0; i < 14; ++i) smallA += "\x82\x9f";
  f.write("a.txt", smallA + " cat\n");
  EXPECT_EQ(runKwic(f, kwicInput(f, {"cat"})),
            crlf({smallA.substr(18) + " cat/"}));
}

// A file whose name holds the full-width letter a (0xEF 0xBD 0x81 natively).
struct FullWidthTagCase {
  const char* name;
  Settings settings;
  bool kwoc;
  Lines expected;
};

class FullWidthTags : public ::testing::TestWithParam<FullWidthTagCase> {};

// The name is written in UTF-8 and comes out in Shift-JIS, 0x82 0x81 for the small letter and 0x82
// 0x60 for the capital. The ASCII part is upper-cased in each row, so the full-width letter is
// what tells the rows apart.
TEST_P(FullWidthTags, SeparatorShowsThemUpperCasedWhereTheRunSaysSo) {
  const FullWidthTagCase& c = GetParam();
  RunFixture f;
  f.set("Options", "Xsize", "30");
  apply(f, c.settings);
  f.write("\xef\xbd\x81.txt", "cat\n");
  CollectingSink sink;
  if (c.kwoc) {
    KwocRunInput input;
    input.targets.targetSpecification = "D:\\*.TXT";
    input.keyword1 = "cat";
    input.keyword1List = {"cat"};
    input.options = f.options();
    RunKwocSearch(input, f.env(), sink, f.control);
  } else {
    RunKwicSearch(kwicInput(f, {"cat"}), f.env(), sink, f.control);
  }
  EXPECT_EQ(sink.lines, crlf(c.expected));
}

// KWIC's separator for every opened file shows the capital, while the one written before a first
// hit keeps the small letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullWidthTags,
    ::testing::Values(
        FullWidthTagCase{"KwicEveryFile", {}, false,
                         {"-----[ D:\\\x82\x60.TXT ]-----",
                          "      1 |        cat/"}},
        FullWidthTagCase{"KwicMatchedKeepsTheTag", {{"SepMatched", "1"}}, false,
                         {"-----[ D:\\\x82\x81.TXT ]-----",
                          "      1 |        cat/"}},
        // KWOC converts the stored tag, so its count line shows it too.
        FullWidthTagCase{"KwocCountAfterTheSeparator", {{"Count", "1"}}, true,
                         {"-----[ D:\\\x82\x60.TXT ]-----", "      1 | cat ",
                          "D:\\\x82\x60.TXT : 1", "Total : 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- stop

// Asks for a stop at the first pump after the run has reported `after`
// hits. A file's lines reach the sink together, after the pumps of its
// steps, so the sink's count cannot tell where in a file the run is.
class StopAfterHits : public RunControl {
 public:
  explicit StopAfterHits(std::uint32_t after) : after_(after) {}
  void PumpOneMessage() override {
    // At least, not equal: if the count rose by more than one between two pumps, an exact test
    // would miss its number.
    if (progress.hits >= after_) StopRequested = true;
  }

 private:
  std::uint32_t after_;
};

// A.TXT is finished and has its count. B.TXT shows two of its four hits, and neither its count nor
// the total follows.
TEST(KwicRunCases, StopInTheMiddleOfAFileLeavesNoCountForItAndNoTotal) {
  RunFixture f;
  f.set("Options", "Xsize", "30");
  f.set("Options", "Count", "1");
  f.write("a.txt", "cat\ncat\n");
  f.write("b.txt", "cat\ncat\ncat\ncat\n");
  CollectingSink sink;
  // Reported before B's third hit: the merge pumps once per step.
  StopAfterHits control(3);
  KwicRunInput input = kwicInput(f, {"cat"});
  // With more than one thread the expected lines are still exact, so neither their order nor the
  // stopping place may depend on which thread finishes first.
  input.engine.threads = 2;
  RunReport report = RunKwicSearch(input, f.env(), sink, control);
  EXPECT_EQ(sink.lines,
            crlf({kSepA, "      1 |        cat/cat/", "      2 |    cat/cat/",
                  "D:\\A.TXT : 2", kSepB, "      1 |        cat/cat/ca",
                  "      2 |    cat/cat/cat/ca"}));
  EXPECT_EQ(report.outcome(), RunOutcome::Stopped);
  // The stop is due from the third hit on, yet four are counted: two of A.TXT and the two written
  // for B.TXT.
  EXPECT_EQ(report.totalHits, 4);
  // The run clears the request before it returns, so the flag does not stay set for whoever uses
  // the control next.
  EXPECT_FALSE(control.StopRequested);
}

}  // namespace
}  // namespace mzrw::search
