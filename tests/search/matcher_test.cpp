#include "search/matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/sjis.h"

namespace mzrw::search {
namespace {

using text::npos;

// 'ア' is 0x83 0x41: its second byte is an ASCII 'A'.
constexpr const char* kKatakanaA = "\x83\x41";

struct BoundaryCase {
  int mode;
  const char* text;
  std::size_t position;
  std::size_t length;
  bool passes;
};

TEST(CheckWordBoundary, JudgesTheBytesAroundAnOccurrence) {
  const BoundaryCase cases[] = {
      {0, "concatenate", 3, 3, true},
      {1, "the cat sat", 4, 3, true},
      {1, "concatenate", 3, 3, false},
      {1, "cat.", 0, 3, true},
      {1, "cat\x83\x41", 0, 3, true},  // 'catア': bytes >= 0x80 are delimiters
      {1, "\x83\x41" "cat", 2, 3, false},  // the trail byte 0x41 is a letter
      {1, "cat", 0, 3, true},              // both text ends are delimiters
      {1, "don't", 0, 3, true},
      {11, "don't", 0, 3, false},
      {13, "don't", 0, 3, false},
      {3, "don't", 0, 3, true},
      {21, "don't", 0, 3, true},
      {31, "don't", 0, 3, false},
      {33, "don't", 0, 3, false},
      {1, "well-known", 0, 4, true},
      {21, "well-known", 0, 4, false},
      {23, "well-known", 0, 4, false},
      {11, "well-known", 0, 4, true},
      {31, "well-known", 0, 4, false},
      {33, "well-known", 0, 4, false},
      {2, "cats", 0, 3, true},
      {2, "xcat", 1, 3, false},
      {12, "cats", 0, 3, true},  // the exceptions only concern the back end
      {12, "xcat", 1, 3, false},
      {22, "cat's", 0, 3, true},
      {32, "cat-s", 0, 3, true},
      {3, "cats", 0, 3, false},
      {3, "xcat", 1, 3, true},
      {10, " cat ", 1, 3, false},  // exceptions without a position never pass
      {20, " cat ", 1, 3, false},
      {30, " cat ", 1, 3, false},
      {11, "cat ", 0, 3, true},
      {21, "a cat", 2, 3, true},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " text '" << c.text
                                    << "' at " << c.position);
    EXPECT_EQ(CheckWordBoundary(c.mode, c.text, c.position, c.length),
              c.passes);
  }
}

MatchConfig keyword1Config(std::vector<std::string> words, int mode,
                           bool ignoreCase) {
  MatchConfig config;
  config.keyword1 = std::move(words);
  config.kw1Mode = mode;
  config.ignoreCase = ignoreCase;
  return config;
}

struct Keyword1Case {
  std::vector<std::string> words;
  int mode;
  bool ignoreCase;
  std::string line;  // as read; folded here the way the run folds it
  std::size_t from;
  std::string nextLine;
  std::size_t position;
  std::size_t length;  // expected keyword-1 length after a hit
  bool lineEnd;
};

TEST(FindKeyword1, FindsTheLeftmostPassingOccurrence) {
  const Keyword1Case cases[] = {
      {{"A"}, 0, false, kKatakanaA, 0, "", 1, 1, false},
      {{"cat"}, 1, false, "the cat sat", 0, "", 4, 3, false},
      {{"cat"}, 1, false, "concatenate", 0, "", npos, 0, false},
      {{"cat"}, 1, false, "cat.", 0, "", 0, 3, false},
      {{"cat"}, 1, false, "cat\x83\x41", 0, "", 0, 3, false},
      {{"don"}, 11, false, "don't", 0, "", npos, 0, false},
      {{"don"}, 1, false, "don't", 0, "", 0, 3, false},
      {{"well"}, 21, false, "well-known", 0, "", npos, 0, false},
      {{"well"}, 1, false, "well-known", 0, "", 0, 4, false},
      // A tie keeps the earlier word of the list.
      {{"cat", "caterpillar"}, 0, false, "caterpillar", 0, "", 0, 3, false},
      {{"caterpillar", "cat"}, 0, false, "caterpillar", 0, "", 0, 11, false},
      {{"dog", "cat"}, 0, false, "a cat and a dog", 0, "", 2, 3, false},
      // An occurrence that fails the boundary test does not hide a later
      // one of the same word.
      {{"cat"}, 1, false, "concat cat", 0, "", 7, 3, false},
      {{"cat"}, 1, false, "concat cat", 4, "", 7, 3, false},
      {{"cat", "dog"}, 1, false, "concat dog cat", 0, "", 7, 3, false},
      // The byte before `from` still takes part in the boundary test.
      {{"cat"}, 1, false, "xcat", 1, "", npos, 0, false},
      {{"cat"}, 0, false, "cat cat", 1, "", 4, 3, false},
      {{"Cat"}, 0, true, "a cAT", 0, "", 2, 3, false},
      {{"Cat"}, 0, true, "CAT", 0, "", 0, 3, false},
      // 'Ｃａｔ' finds 'ＣＡＴ'.
      {{"\x82\x62\x82\x81\x82\x94"}, 0, true, "x\x82\x62\x82\x60\x82\x73", 0,
       "", 1, 6, false},
      // ASCII and full-width letters never meet: 'cat' / 'ｃａｔ'.
      {{"cat"}, 0, true, "\x82\x83\x82\x81\x82\x94", 0, "", npos, 0, false},
      {{"\x82\x83\x82\x81\x82\x94"}, 0, true, "CAT", 0, "", npos, 0, false},
      // Phrases running over the line end, with each line-end marker.
      {{"of the"}, 0, false, "one of/", 0, "the best/", 4, 6, true},
      {{"of the"}, 0, false, "one of ", 0, "the best ", 4, 6, true},
      {{"of the"}, 0, false, "one of", 0, "the best", npos, 0, false},
      {{"of the"}, 0, false, "one of the best/", 0, "", 4, 6, false},
      {{"of the"}, 0, false, "x one of/", 2, "the best/", 6, 6, true},
      {{"of the"}, 0, true, "One OF/", 0, "THE best/", 4, 6, true},
      // The phrase must begin in the line itself.
      {{"of the"}, 0, false, "of x/", 0, "of the/", npos, 0, false},
      // The first word is looked for only in the last phrase-length bytes.
      {{"of the"}, 0, false, "of abcdefg/", 0, "the/", npos, 0, false},
      {{"of the"}, 1, false, "one of/", 0, "the best/", 4, 6, true},
      {{"of the"}, 1, false, "one xof/", 0, "the best/", npos, 0, true},
  };
  for (const Keyword1Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.words.front() << "' in '"
                                    << c.line << "' from " << c.from);
    Matcher matcher(keyword1Config(c.words, c.mode, c.ignoreCase));
    std::string line = c.line;
    if (c.ignoreCase) text::FoldCase(line);
    EXPECT_EQ(matcher.FindKeyword1(line, c.from, c.nextLine), c.position);
    if (c.position != npos) {
      EXPECT_EQ(matcher.keyword1Length(), c.length);
    }
    EXPECT_EQ(matcher.lineEndFlag(), c.lineEnd);
  }
}

TEST(FindKeyword1, ReturnsEachOccurrenceWhenCalledPastThePreviousHit) {
  Matcher matcher(keyword1Config({"cat", "dog"}, 1, false));
  const std::string line = "cat, dog and a cat";
  std::vector<std::size_t> hits;
  for (std::size_t p = matcher.FindKeyword1(line, 0, ""); p != npos;
       p = matcher.FindKeyword1(line, p + 1, ""))
    hits.push_back(p);
  EXPECT_EQ(hits, (std::vector<std::size_t>{0, 5, 15}));
}

TEST(FindPhraseAcrossLines, TurnsTheMarkerIntoABlankOnlyInItsOwnCopy) {
  std::string scratch;
  const std::string line = "one of/";
  EXPECT_EQ(FindPhraseAcrossLines(line, "the", "of the", "of", false, scratch),
            4u);
  EXPECT_EQ(scratch, "one of the");
  EXPECT_EQ(line, "one of/");
  // A '/' that belongs to the text is turned into a blank as well.
  EXPECT_EQ(FindPhraseAcrossLines("and/", "or", "and or", "and", false,
                                  scratch),
            0u);
}

TEST(FindPhraseAcrossLines, FoldsTheJoinedCopyWhenIgnoringCase) {
  std::string scratch;
  EXPECT_EQ(FindPhraseAcrossLines("one of ", "THE", "of the", "of", true,
                                  scratch),
            4u);
  EXPECT_EQ(FindPhraseAcrossLines("one of ", "THE", "of the", "of", false,
                                  scratch),
            npos);
}

struct RangeCase {
  const char* name;
  std::string context;
  std::string keyword1;
  std::vector<std::string> keyword2;  // as typed
  RangeDirection direction;
  bool sentenceFlag;
  bool notFlag;
  bool ignoreCase;
  int kw2Mode;
  int textWidth;
  bool keep;
};

// Builds the matcher the way a run does: keyword 2 reversed for the before
// direction, keyword 1 located in the context to set its length.
bool checkKeyword2(const RangeCase& c) {
  MatchConfig config;
  config.keyword1 = {c.keyword1};
  config.keyword2 = c.keyword2;
  if (c.direction == RangeDirection::Before)
    for (std::string& word : config.keyword2) text::ReverseText(word);
  config.ignoreCase = c.ignoreCase;
  config.kw2Mode = c.kw2Mode;
  config.direction = c.direction;
  config.sentenceFlag = c.sentenceFlag;
  config.notFlag = c.notFlag;
  config.textWidth = c.textWidth;
  Matcher matcher(config);
  std::string folded = c.context;
  if (c.ignoreCase) text::FoldCase(folded);
  const std::size_t column = matcher.FindKeyword1(folded, 0, "");
  EXPECT_NE(column, npos);
  return matcher.CheckKeyword2(c.context, column);
}

TEST(CheckKeyword2, KeepsOrDropsByTheRangeAroundKeyword1) {
  using enum RangeDirection;
  const RangeCase cases[] = {
      {"question mark ends the sentence", " KW1 aaa? KW2", "KW1", {"KW2"},
       After, true, false, false, 0, 80, false},
      {"comma without quote is no end", " KW1 aaa, KW2", "KW1", {"KW2"}, After,
       true, false, false, 0, 80, true},
      {"no sentence flag reads past '?'", " KW1 aaa? KW2", "KW1", {"KW2"},
       After, false, false, false, 0, 80, true},
      {"before the width", " KW1 aaaaaaaa KW2", "KW1", {"KW2"}, After, false,
       false, false, 0, 15, true},
      {"at the width", " KW1 aaaaaaaa KW2", "KW1", {"KW2"}, After, false,
       false, false, 0, 14, false},
      {"after looks only after", " KW2 KW1 x", "KW1", {"KW2"}, After, false,
       false, false, 0, 80, false},
      {"keyword 1 itself is skipped", " abcd x", "abcd", {"cd"}, After, false,
       false, false, 0, 80, false},
      {"a later whole word counts", " KW1 xKW2 KW2", "KW1", {"KW2"}, After,
       false, false, false, 1, 80, true},
      {"no whole word", " KW1 xKW2", "KW1", {"KW2"}, After, false, false,
       false, 1, 80, false},
      {"NOT drops a present word", " KW1 KW2", "KW1", {"KW2"}, After, false,
       true, false, 0, 80, false},
      {"NOT keeps an absent word", " KW1 x", "KW1", {"KW2"}, After, false,
       true, false, 0, 80, true},
      {"any word of a group", " KW1 bird", "KW1", {"dog", "bird"}, After,
       false, false, false, 0, 80, true},
      {"NOT keeps when one word is missing", " KW1 dog", "KW1",
       {"dog", "bird"}, After, false, true, false, 0, 80, true},
      {"NOT drops when all are there", " KW1 dog bird", "KW1",
       {"dog", "bird"}, After, false, true, false, 0, 80, false},
      {"case folded", " KW1 then DOG", "KW1", {"Dog"}, After, false, false,
       true, 0, 80, true},
      {"before finds a left word", " KW2 x KW1", "KW1", {"KW2"}, Before,
       false, false, false, 0, 80, true},
      {"before ignores the right side", " x KW1 KW2", "KW1", {"KW2"}, Before,
       false, false, false, 0, 80, false},
      {"NOT before drops a left word", "   KW2 x KW1", "KW1", {"KW2"}, Before,
       false, true, false, 0, 80, false},
      {"NOT before keeps otherwise", " x KW1 KW2", "KW1", {"KW2"}, Before,
       false, true, false, 0, 80, true},
      {"before has no width limit", " KW2 aaaaaaaaaaaa KW1", "KW1", {"KW2"},
       Before, false, false, false, 0, 5, true},
      {"period ends the sentence leftwards", " KW2. Then KW1", "KW1", {"KW2"},
       Before, true, false, false, 0, 80, false},
      {"the leftwards sentence end counts from keyword 1",
       " a. KW2 KW1 long tail", "KW1", {"KW2"}, Before, true, false, false, 0,
       80, true},
      {"the sentence end counts from keyword 1", " long head KW1 x KW2. b",
       "KW1", {"KW2"}, After, true, false, false, 0, 80, true},
      {"no sentence flag leftwards", " KW2. Then KW1", "KW1", {"KW2"}, Before,
       false, false, false, 0, 80, true},
      {"before whole word", " the cat KW1", "KW1", {"cat"}, Before, false,
       false, false, 1, 80, true},
      {"before, not a whole word", " concat KW1", "KW1", {"cat"}, Before,
       false, false, false, 1, 80, false},
      {"before, letter after", " cats KW1", "KW1", {"cat"}, Before, false,
       false, false, 1, 80, false},
      {"before, front only", " cats KW1", "KW1", {"cat"}, Before, false,
       false, false, 2, 80, true},
      {"before, back only", " xcat KW1", "KW1", {"cat"}, Before, false, false,
       false, 3, 80, true},
      {"before, front only fails", " xcat KW1", "KW1", {"cat"}, Before, false,
       false, false, 2, 80, false},
      {"before, a later left word is whole", " cat xcat KW1", "KW1", {"cat"},
       Before, false, false, false, 1, 80, true},
      {"before, trail byte is a letter", " \x83\x41" "cat KW1", "KW1",
       {"cat"}, Before, false, false, false, 1, 80, false},
      {"before, case folded, boundary on the shown text", " The CAT sat KW1",
       "KW1", {"Cat"}, Before, false, false, true, 1, 80, true},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkKeyword2(c), c.keep);
  }
}

TEST(CheckKeyword2, SetsTheKeyword2LengthOfTheWordTested) {
  MatchConfig config;
  config.keyword1 = {"KW1"};
  config.keyword2 = {"bird", "ox"};
  config.direction = RangeDirection::After;
  config.textWidth = 80;
  Matcher matcher(config);
  ASSERT_EQ(matcher.FindKeyword1(" KW1 ox", 0, ""), 1u);
  EXPECT_TRUE(matcher.CheckKeyword2(" KW1 ox", 1));
  EXPECT_EQ(matcher.keyword2Length(), 2u);
}

TEST(FindKeyword2InRange, TestsOneWordAsTheListStoresIt) {
  MatchConfig config;
  config.keyword1 = {"kw1"};
  config.keyword2 = {"dog"};
  config.ignoreCase = true;
  config.direction = RangeDirection::After;
  config.textWidth = 80;
  Matcher matcher(config);
  ASSERT_EQ(matcher.FindKeyword1(" kw1 the bird", 0, ""), 1u);
  EXPECT_TRUE(matcher.FindKeyword2InRange(" KW1 the BIRD", 1, "Bird"));
  EXPECT_FALSE(matcher.FindKeyword2InRange(" KW1 the BIRD", 1, "dog"));
}

}  // namespace
}  // namespace mzrw::search
