#include "text/sjis.h"
#include "text/word_start.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::text {
namespace {

std::vector<std::string> allWords(std::string text) {
  std::vector<std::string> words;
  WordTokenizer tokenizer;
  for (char* w = tokenizer.NextWord(text.data()); w != nullptr;
       w = tokenizer.NextWord(nullptr))
    words.emplace_back(w);
  return words;
}

TEST(NextWord, SplitsAnEnglishSentenceAndThenStaysExhausted) {
  std::string text = "It's 3.5 km, isn't it?";
  WordTokenizer tokenizer;
  std::vector<std::string> words;
  for (char* w = tokenizer.NextWord(text.data()); w != nullptr;
       w = tokenizer.NextWord(nullptr))
    words.emplace_back(w);
  EXPECT_EQ(words, (std::vector<std::string>{"It's", "3.5", "km", "isn't", "it"}));
  EXPECT_EQ(tokenizer.NextWord(nullptr), nullptr);
  // Words are cut in place.
  EXPECT_EQ(text[4], '\0');
  EXPECT_EQ(text.substr(5, 3), "3.5");
}

struct WordsCase {
  std::string text;
  std::vector<std::string> words;
};

TEST(NextWord, KeepsApostrophesBetweenLettersAndPunctuationBetweenDigits) {
  const WordsCase cases[] = {
      {"1,000 and 1 000 or 3.14", {"1,000", "and", "1 000", "or", "3.14"}},
      {"don't 'quoted' rock'n'roll", {"don't", "quoted", "rock'n'roll"}},
      {"5' tall", {"5", "tall"}},
      {"a-b_c", {"a", "b", "c"}},
      {"  ...  ", {}},
      {"", {}},
      {"a b .", {"a", "b"}},  // trailing separators give no empty word
      // 日本語。abc: double-byte characters, even full-width stops, never end a word
      {"\x93\xfa\x96\x7b\x8c\xea\x81\x42" "abc", {"\x93\xfa\x96\x7b\x8c\xea\x81\x42" "abc"}},
      // ソabc: the second byte of ソ is 0x5C, which is no separator here
      {"\x83\x5c" "abc", {"\x83\x5c" "abc"}},
      // ス's: the second byte of ス is 'X', which is no letter here
      {"\x83\x58's", {"\x83\x58", "s"}},
      {"a\x83", {"a\x83"}},  // lone lead byte at the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(allWords(c.text), c.words) << ::testing::PrintToString(c.text);
}

struct WordAtCase {
  std::string line;
  std::size_t offset;
  int n;
  bool stop;
  std::string expected;
};

void expectWords(const std::vector<WordAtCase>& cases) {
  for (const auto& c : cases) {
    const std::string before = c.line;
    EXPECT_EQ(WordAtPosition(c.n, c.stop, c.offset, c.line), c.expected)
        << ::testing::PrintToString(c.line) << " offset " << c.offset << " n " << c.n
        << (c.stop ? " stopping" : "");
    EXPECT_EQ(c.line, before);
  }
}

TEST(WordAtPosition, CountsWordsForwardAndBackFromTheWordAtTheOffset) {
  // offsets: one 0, two 4, three 8, ',' 13, four 15, '?' 19, five 21, six 26
  const std::string line = "one two three, four? five six";
  expectWords({
      {line, 8, 0, false, "three"},
      {line, 10, 0, false, "three"},  // inside the word
      {line, 4, 1, false, "three"},
      {line, 4, 2, false, "four"},
      {line, 4, 3, false, "five"},
      {line, 4, 5, false, ""},
      {line, 8, -1, false, "two"},
      {line, 10, -2, false, "one"},
      {line, 8, -3, false, ""},
      {line, 0, -1, false, ""},
      {line, 26, -2, false, "four"},
      {line, 500, -1, false, "six"},  // past the end: from the end
  });
}

TEST(WordAtPosition, StopsAtTheSentenceEndOnlyWhenAsked) {
  const std::string line = "one two three, four? five six";
  expectWords({
      {line, 4, 2, true, "four"},
      {line, 4, 3, true, ""},  // five lies beyond the '?'
      {line, 26, -1, true, "five"},
      {line, 26, -2, true, ""},
      // offsets: alpha 0, '|' 6, beta 8, gamma 13
      {"alpha | beta gamma", 13, -1, true, "beta"},
      {"alpha | beta gamma", 13, -2, true, ""},
      {"alpha | beta gamma", 13, -2, false, "alpha"},
      {"alpha | beta gamma", 0, 1, true, "beta"},  // " | " ends nothing forward
      {"a b,\" c d", 0, 1, true, "b"},
      {"a b,\" c d", 0, 2, true, ""},
      {"a b,\" c d", 0, 2, false, "c"},
      {"He left.\" Then", 0, 2, true, ""},
      {"He left. Then", 0, 2, true, "Then"},
      {"I saw the U.S. flag", 15, -1, true, ""},
      {"I saw the U.S. flag", 15, -1, false, "S"},
  });
}

TEST(WordAtPosition, KeepsApostrophesAndDigitGroupsInTheWord) {
  expectWords({
      {"I don't know", 6, 0, false, "don't"},
      {"I don't know", 5, 0, false, "don't"},  // on the apostrophe
      {"I don't know", 6, -1, false, "I"},
      {"I don't know", 6, 1, false, "know"},
      {"pay 1,000 yen", 0, 1, false, "1,000"},
      {"pay 1,000 yen", 6, 0, false, "000"},  // the way back stops at the comma
  });
}

TEST(WordAtPosition, TakesJapaneseWordsWholeAndNeverSplitsACharacter) {
  const std::string nihon = "\x93\xfa\x96\x7b";  // 日本
  const std::string su = "\x83\x58";              // ス, second byte 'X'
  const std::string n = "\x83\x93";               // ン, second byte lead-class
  const std::string data = "\x83\x66\x81\x5b\x83\x5e";  // データ
  expectWords({
      // a Japanese keyword after a word and a blank
      {"word " + nihon + " end", 5, -1, false, "word"},
      {"word " + nihon + " end", 5, 0, false, nihon},
      {"word " + nihon + " end", 5, 1, false, "end"},
      {"abc" + nihon, 3, -1, false, "abc"},
      {"abc" + nihon, 3, 0, false, nihon},
      // an ASCII keyword right after a double-byte character
      {su + "SQL", 2, 0, false, "SQL"},
      {su + "SQL", 2, -1, false, su},
      {n + "SQL", 2, 0, false, "SQL"},
      {n + "SQL", 2, -1, false, n},
      {data + su + "SQL x", 8, -1, false, data + su},
      // an offset on a second byte stands for its whole character
      {"ab \x83\x41" "cd", 4, 0, false, "\x83\x41" "cd"},
      {"ab \x83\x41" "cd", 4, -1, false, "ab"},
  });
}

TEST(WordAtPosition, SeesOnlyTheFirst299BytesUpToAZeroByte) {
  const std::string longLine = std::string(296, ' ') + "abcdefgh";
  expectWords({
      {longLine, 296, 0, false, "abc"},
      {longLine, 300, -1, false, "abc"},
      {std::string("ab\0cd", 5), 0, 1, false, ""},
      {std::string("ab\0cd", 5), 4, -1, false, "ab"},
  });
}

}  // namespace
}  // namespace mzrw::text

namespace mzrw::text {
namespace {

TEST(WordsAround, GivesEveryPositionOfWordAtPositionInOnePass) {
  const std::string lines[] = {
      "",
      "cat",
      "the big cat sat on the mat, didn't it? yes.",
      "  don't  stop   me now 3.14 and 1,000 cats'",
      "a/b/c/keyword/rest of/the line/",
      "\x93\xfa\x96\x7b\x8c\xea\x82\xcd cat \x83\x41\x83\x43 word",
      "x\x83" "A trail-byte A and a lone lead at the end \x83",
      std::string(320, 'w') + " beyond the work area",
      "one. two! three? \"four\" five, six; seven: eight",
  };
  WordsAround words;
  for (const std::string& line : lines) {
    for (std::size_t offset : {0, 1, 3, 9, 17, 30, 44, 80, 400}) {
      for (bool stop : {false, true}) {
        words.find(stop, offset, line);
        for (int n = -WordsAround::kEachSide; n <= WordsAround::kEachSide; ++n) {
          SCOPED_TRACE(line + " @" + std::to_string(offset) + " n=" +
                       std::to_string(n) + (stop ? " stop" : ""));
          EXPECT_EQ(std::string(words.word(n)), WordAtPosition(n, stop, offset, line));
        }
      }
    }
  }
}

}  // namespace
}  // namespace mzrw::text

namespace mzrw::text {
namespace {

// The walk from the start of the line that the backward search must agree
// with, character by character.
WordStart walkedWordStart(std::string_view text, std::size_t offset) {
  const auto at = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : '\0';
  };
  WordStart found{0, 0, false};
  std::size_t i = 0;
  while (i < offset) {
    const std::size_t width = isLeadByte(at(i)) && i + 1 < text.size() ? 2 : 1;
    if (i + width > offset) break;
    const bool extends = isWordChar(at(i)) || (at(i) == '\'' && isAsciiLetter(at(i + 1)));
    if (width == 1 && extends) {
      i += 1;
      continue;
    }
    found.runStart = i + width;
    found.singleByteBeforeRun = width == 1;
    i += width;
  }
  found.charStart = i;
  return found;
}

TEST(LocateWordStart, AgreesWithAWalkFromTheStartAtEveryOffset) {
  // Letters, digits, apostrophes, blanks, bytes that may lead (runs of odd
  // and even length), bytes that only follow, a lead byte at the very end.
  const std::string alphabet("aZ7' \x81\x83\x9f\xe0\xfc\x41\x40\x7e\xa0\xdf.", 16);
  std::mt19937 random(33);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
      const WordStart want = walkedWordStart(text, offset);
      const WordStart got = locateWordStart(text, offset);
      ASSERT_EQ(got.charStart, want.charStart) << testing::PrintToString(text) << " @" << offset;
      ASSERT_EQ(got.runStart, want.runStart) << testing::PrintToString(text) << " @" << offset;
      ASSERT_EQ(got.singleByteBeforeRun, want.singleByteBeforeRun)
          << testing::PrintToString(text) << " @" << offset;
    }
  }
}

}  // namespace
}  // namespace mzrw::text
