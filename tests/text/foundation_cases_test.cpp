#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/sjis.h"

namespace mzrw::text {
namespace {

// Byte ranges of every character class, each flag set where the class holds.
struct ClassRange {
  int low, high;
  bool lead, trail, white, control, digit, letter, punct;
};

TEST(CharacterClasses, EveryByteBelongsToExactlyTheClassesOfItsRange) {
  const ClassRange ranges[] = {
      // lo    hi    lead   trail  white  ctrl   digit  letter punct
      {0x00, 0x00, false, false, false, false, false, false, false},
      {0x01, 0x08, false, false, false, true, false, false, false},
      {0x09, 0x0D, false, false, true, true, false, false, false},
      {0x0E, 0x1F, false, false, false, true, false, false, false},
      {0x20, 0x20, false, false, true, false, false, false, false},
      {0x21, 0x2F, false, false, false, false, false, false, true},
      {0x30, 0x39, false, false, false, false, true, false, false},
      {0x3A, 0x3F, false, false, false, false, false, false, true},
      {0x40, 0x40, false, true, false, false, false, false, true},
      {0x41, 0x5A, false, true, false, false, false, true, false},
      {0x5B, 0x60, false, true, false, false, false, false, true},
      {0x61, 0x7A, false, true, false, false, false, true, false},
      {0x7B, 0x7E, false, true, false, false, false, false, true},
      {0x7F, 0x7F, false, false, false, false, false, false, false},
      {0x80, 0x80, false, true, false, false, false, false, false},
      {0x81, 0x9F, true, true, false, false, false, false, false},
      {0xA0, 0xDF, false, true, false, false, false, false, false},
      {0xE0, 0xFC, true, true, false, false, false, false, false},
      {0xFD, 0xFF, false, false, false, false, false, false, false},
  };
  int next = 0;
  for (const ClassRange& r : ranges) {
    ASSERT_EQ(r.low, next) << "the table must cover every byte once";
    for (int b = r.low; b <= r.high; ++b) {
      const auto c = static_cast<unsigned char>(b);
      EXPECT_EQ(isLeadByte(c), r.lead) << "byte " << b;
      EXPECT_EQ(isTrailByte(c), r.trail) << "byte " << b;
      EXPECT_EQ(isWhiteSpace(c), r.white) << "byte " << b;
      EXPECT_EQ(isControl(c), r.control) << "byte " << b;
      EXPECT_EQ(isAsciiDigit(c), r.digit) << "byte " << b;
      EXPECT_EQ(isAsciiLetter(c), r.letter) << "byte " << b;
      EXPECT_EQ(isWordChar(c), r.digit || r.letter) << "byte " << b;
      EXPECT_EQ(isAsciiPunct(c), r.punct) << "byte " << b;
    }
    next = r.high + 1;
  }
  EXPECT_EQ(next, 0x100);
}

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(ReverseText, PairsALeadByteOnlyWithATrailClassByte) {
  const TextCase cases[] = {
      {"\x81\x80" "a", "a\x81\x80"},  // 0x80 is trail-class
      {"\x81\x7f" "a", "a\x7f\x81"},  // 0x7F is not
      {"\x9f\xfc", "\x9f\xfc"},       // highest lead of the first range, last trail
      {"\xe0\xfd", "\xfd\xe0"},       // 0xFD is no trail byte
      {"\xa0\x41", "\x41\xa0"},       // 0xA0 is no lead byte
      {"\xfc\x40" "b", "b\xfc\x40"},
      {"\xfd\x40", "\x40\xfd"},       // 0xFD is no lead byte
      {"\x83\x83\x41", "\x41\x83\x83"},  // a lead in trail position is a second byte
  };
  for (const TextCase& c : cases) {
    std::string text = c.input;
    ReverseText(text);
    EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.input);
  }
}

TEST(FoldCase, TouchesOnlyWholeAsciiLettersAndTheFullWidthCapitals) {
  const TextCase cases[] = {
      {"\x82\x60", "\x82\x81"},      // Ａ, the first capital
      {"\x82\x80", "\x82\x80"},      // between the two ranges
      {"\x82\x9a", "\x82\x9a"},      // ｚ is already lower case
      {"\xa0" "A", "\xa0" "a"},      // 0xA0 is no lead byte
      {"\xfd" "A", "\xfd" "a"},
      {"\x80" "A", "\x80" "a"},
      {"\xfc" "A", "\xfc" "A"},      // 0xFC 0x41 is one character
      {"\xe0" "AB", "\xe0" "Ab"},
  };
  for (const TextCase& c : cases) {
    std::string text = c.input;
    FoldCase(text);
    EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.input);
  }
}

TEST(UpperCasing, RaisesFullWidthAndAsciiLettersOnlyAsWholeCharacters) {
  const TextCase fullWidth[] = {
      {"\x82\x81", "\x82\x60"},          // ａ -> Ａ
      {"\x82\x9a", "\x82\x79"},          // ｚ -> Ｚ
      {"\x82\x9b", "\x82\x9b"},          // just past ｚ
      {"\x82\x80", "\x82\x80"},          // just before ａ
      {"\x83\x82\x81", "\x83\x82\x81"},  // 0x83 0x82 is one character
      {"abc", "abc"},
  };
  for (const TextCase& c : fullWidth) {
    std::string text = c.input;
    UpperFullWidthLetters(text);
    EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.input);
  }
  const TextCase ascii[] = {
      {"a\x83\x61z", "A\x83\x61Z"},  // ヂ keeps its second byte 'a'
      {"\x82\x81", "\x82\x81"},      // full-width letters stay
      {"a\x83", "A\x83"},
  };
  for (const TextCase& c : ascii) {
    std::string text = c.input;
    UpperAsciiLetters(text);
    EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.input);
  }
}

struct WordsCase {
  std::string text;
  std::vector<std::string> words;
};

std::vector<std::string> allWords(std::string text) {
  std::vector<std::string> words;
  WordTokenizer tokenizer;
  for (char* w = tokenizer.NextWord(text.data()); w != nullptr;
       w = tokenizer.NextWord(nullptr))
    words.emplace_back(w);
  return words;
}

TEST(NextWord, SeparatesOnlyAtWhiteSpaceAndAsciiPunctuation) {
  const WordsCase cases[] = {
      {"a\tb\rc\vd\fe", {"a", "b", "c", "d", "e"}},
      {"a\x01" "b c", {"a\x01" "b", "c"}},  // control bytes are no separators
      {"x\x7f" "y", {"x\x7f" "y"}},
      {"\xb1,\xb2", {"\xb1", "\xb2"}},    // half-width katakana, comma between
      {"\x83 a b", {"\x83 a", "b"}},      // a lead byte takes the blank after it
      {"1'000", {"1'000"}},               // digits on both sides
      {"a'1", {"a", "1"}},   // neither letters nor digits on both sides
      {"1'a", {"1", "a"}},
      {"1 1'a", {"1 1", "a"}},
      {"9 \t9", {"9", "9"}},
      {"a''b", {"a", "b"}},
      {"@x~", {"x"}},
      {"1,2,,3", {"1,2", "3"}},
  };
  for (const WordsCase& c : cases)
    EXPECT_EQ(allWords(c.text), c.words) << ::testing::PrintToString(c.text);
}

TEST(NextWord, AFreshTokenizerContinuesWithNothing) {
  WordTokenizer tokenizer;
  EXPECT_EQ(tokenizer.NextWord(nullptr), nullptr);
  std::string text = "one";
  EXPECT_STREQ(tokenizer.NextWord(text.data()), "one");
  EXPECT_EQ(tokenizer.NextWord(nullptr), nullptr);
  EXPECT_EQ(tokenizer.NextWord(nullptr), nullptr);
}

struct SentenceCase {
  int direction;
  std::string text;
  std::size_t expected;
};

TEST(FindSentenceEnd, CommaQuotePeriodAndBarCandidatesAtTheirEdges) {
  const SentenceCase cases[] = {
      {0, "ab,\"", 2},        // quote after the comma
      {0, "a\",b", 2},        // quote before it
      {0, "x, y,\"z", 4},     // the first comma has no quote beside it
      {0, "a,", 2},           // a comma at the end has nothing after it
      {0, "a.\"b?", 1},       // the earliest candidate wins
      {0, "a?b.\"", 1},
      {0, "a \" . \"", 7},    // the period is followed by a blank
      {1, "a.", 1},           // within the first two bytes
      {1, "..x", 0},
      {1, "ab..c", 2},        // two bytes earlier is 'a'
      {1, "x..", 1},
      {1, "abc | d?e", 3},
      {1, "ab?c | d", 2},
      {1, "a|b c", 5},        // a bar without blanks is none
      {0, "a? b!", 1},
      {1, "x!y", 1},
  };
  for (const SentenceCase& c : cases)
    EXPECT_EQ(FindSentenceEnd(c.direction, c.text), c.expected)
        << "direction " << c.direction << " " << ::testing::PrintToString(c.text);
}

TEST(WordAtPosition, ControlAndHighBytesBelongToTheWordTheyStandIn) {
  struct Case {
    std::string line;
    std::size_t offset;
    int n;
    std::string expected;
  };
  const Case cases[] = {
      // half-width katakana are of no class: they neither end a word nor
      // count as letters for the move back
      {"ab \xb1\xb2 cd", 3, 0, "\xb1\xb2"},
      {"ab \xb1\xb2 cd", 3, -1, "ab"},
      {"ab \xb1\xb2 cd", 3, 1, "cd"},
      {"one two", 3, 0, "two"},   // on the blank between
      {"one two", 3, -1, "one"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WordAtPosition(c.n, false, c.offset, c.line), c.expected)
        << ::testing::PrintToString(c.line) << " offset " << c.offset << " n " << c.n;
}

}  // namespace
}  // namespace mzrw::text
