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
                           bool ignoreCase, bool byteMatch = false) {
  MatchConfig config;
  config.keyword1 = std::move(words);
  config.kw1Mode = mode;
  config.ignoreCase = ignoreCase;
  config.byteMatch = byteMatch;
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
  bool byteMatch = false;  // the old rule: any byte may begin a hit
};

TEST(FindKeyword1, FindsTheLeftmostPassingOccurrence) {
  const Keyword1Case cases[] = {
      {{"A"}, 0, false, kKatakanaA, 0, "", 1, 1, false, true},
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
    Matcher matcher(
        keyword1Config(c.words, c.mode, c.ignoreCase, c.byteMatch));
    std::string line = c.line;
    if (c.ignoreCase) text::FoldCase(line);
    EXPECT_EQ(matcher.FindKeyword1(line, c.from, c.nextLine), c.position);
    if (c.position != npos) {
      EXPECT_EQ(matcher.keyword1Length(), c.length);
    }
    EXPECT_EQ(matcher.lineEndFlag(), c.lineEnd);
  }
}

// Occurrences that begin inside a double-byte character: 'A' in ア (0x83
// 0x41), 汲 (0x8B 0x82) across 給 (0x8B 0x8B) and か (0x82 0xA9), 求 (0x8B
// 0x81) across 給 and 、 (0x81 0x41), 0x81 0x82 inside ａａ (0x82 0x81 twice),
// 'a' in 蟻 (0x8B 0x61) when case is ignored.
struct CharacterCase {
  std::vector<std::string> words;
  int mode;
  bool ignoreCase;
  std::string line;
  std::string nextLine;
  std::size_t onCharacter;  // where the hit is found under the default rule
  bool lineEndOnCharacter;
  std::size_t onAnyByte;  // under the old byte rule
  bool lineEndOnAnyByte;
};

TEST(FindKeyword1, BeginsOnACharacterUnlessTheByteRuleIsOn) {
  const std::string kyu = "\x8b\x82";   // 汲
  const std::string motomu = "\x8b\x81";  // 求
  const std::string kyuKa = "\x8b\x8b\x82\xa9";  // 給か
  const CharacterCase cases[] = {
      {{"A"}, 0, false, kKatakanaA, "", npos, false, 1, false},
      {{"A"}, 0, false, std::string(kKatakanaA) + "A", "", 2, false, 1, false},
      {{kyu}, 0, false, kyuKa, "", npos, false, 1, false},
      {{kyu}, 0, false, kyuKa + kyu, "", 4, false, 1, false},
      {{motomu}, 0, false, "\x8b\x8b\x81\x41", "", npos, false, 1, false},
      {{"\x81\x82"}, 0, false, "x\x82\x81\x82\x81", "", npos, false, 2, false},
      {{"A"}, 0, true, "\x8b\x61", "", npos, false, 1, false},
      {{"A"}, 0, true, "\x8b\x61" "a", "", 2, false, 1, false},
      // Word boundaries are still judged on single bytes: the second byte
      // of ア is a letter before "cat".
      {{"cat"}, 2, false, std::string(kKatakanaA) + "cat", "", npos, false, npos,
       false},
      {{"A"}, 1, false, std::string(kKatakanaA) + "A", "", npos, false, npos,
       false},
      // A list word found inside a character does not win the tie.
      {{"A", "B"}, 0, false, std::string(kKatakanaA) + "B", "", 2, false, 1,
       false},
      // Phrases over the line end.
      {{"A B"}, 0, false, std::string("x") + kKatakanaA + "/", "B", npos, false,
       2, true},
      {{"A A"}, 0, false, std::string("x") + kKatakanaA + " A", " A", 4, true,
       2, false},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line) + " " +
                 ::testing::PrintToString(c.words));
    for (const bool byteMatch : {false, true}) {
      Matcher matcher(
          keyword1Config(c.words, c.mode, c.ignoreCase, byteMatch));
      std::string line = c.line;
      if (c.ignoreCase) text::FoldCase(line);
      EXPECT_EQ(matcher.FindKeyword1(line, 0, c.nextLine),
                byteMatch ? c.onAnyByte : c.onCharacter)
          << "byte rule " << byteMatch;
      EXPECT_EQ(matcher.lineEndFlag(),
                byteMatch ? c.lineEndOnAnyByte : c.lineEndOnCharacter)
          << "byte rule " << byteMatch;
    }
  }
}

TEST(FindPhraseAcrossLinesFrom, PassesOverAnOccurrenceInsideACharacter) {
  std::string scratch;
  const std::string line = std::string("x") + kKatakanaA + " A";
  EXPECT_EQ(FindPhraseAcrossLinesFrom(line, 0, " A", "A A", "A", false, false,
                                      scratch),
            4u);
  EXPECT_EQ(FindPhraseAcrossLinesFrom(line, 0, " A", "A A", "A", false, true,
                                      scratch),
            2u);
  // Counted from the start of the line, walked from there too.
  EXPECT_EQ(FindPhraseAcrossLinesFrom(line, 3, " A", "A A", "A", false, false,
                                      scratch),
            4u);
  EXPECT_EQ(FindPhraseAcrossLinesFrom(line, 5, " A", "A A", "A", false, false,
                                      scratch),
            npos);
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

// Keyword 2 inside a character of the context, after and before keyword 1.
TEST(CheckKeyword2, TakesOnlyOccurrencesThatBeginOnACharacter) {
  struct Case {
    const char* name;
    std::string context;
    std::size_t column;
    std::size_t walkFrom;
    RangeDirection direction;
    bool keepOnCharacter;
    bool keepOnAnyByte;
  };
  const Case cases[] = {
      {"after, inside", std::string(" KW1 ") + kKatakanaA, 1, 0,
       RangeDirection::After, false, true},
      {"after, a real one later", std::string(" KW1 ") + kKatakanaA + " A", 1,
       0, RangeDirection::After, true, true},
      {"before, inside", std::string(" ") + kKatakanaA + " KW1", 4, 0,
       RangeDirection::Before, false, true},
      {"before, a real one further left", std::string(" A ") + kKatakanaA + " KW1",
       6, 0, RangeDirection::Before, true, true},
      // The first byte is the cut-off half of a character: walked from the
      // second, 0x83 0x41 is ア; walked from the first, 0x82 0x83 pairs and
      // the 'A' stands alone.
      {"walked from the second byte", std::string("\x82") + kKatakanaA + " KW1",
       4, 1, RangeDirection::Before, false, true},
      {"walked from the first byte", std::string("\x82") + kKatakanaA + " KW1",
       4, 0, RangeDirection::Before, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool byteMatch : {false, true}) {
      MatchConfig config;
      config.keyword2 = {"A"};
      config.direction = c.direction;
      config.textWidth = 80;
      config.byteMatch = byteMatch;
      Matcher matcher(config);
      matcher.setKeyword1Length(3);
      EXPECT_EQ(matcher.CheckKeyword2(c.context, c.column, c.walkFrom),
                byteMatch ? c.keepOnAnyByte : c.keepOnCharacter)
          << "byte rule " << byteMatch;
    }
  }
}

}  // namespace
}  // namespace mzrw::search
