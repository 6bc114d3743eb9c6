#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::text {
namespace {

// Japanese text is written as CP932 byte escapes with the text in a comment.
// "\x83\x41" is katakana A, whose second byte is the ASCII letter 'A'.

struct DoubleByteStartCase {
  std::string text;
  long offset;
  bool expected;
};

TEST(IsDoubleByteStart, TrueOnlyWhereAWalkArrivesAtALeadByte) {
  const DoubleByteStartCase cases[] = {
      {"\x83\x41", 0, true},           // ア
      {"\x83\x41", 1, false},          // its second byte
      {"a", 0, false},
      {"a", -1, false},
      {"\x83\x41", 2, false},          // the end of the text
      {"\x83\x41", 7, false},          // beyond it
      {"a\x83\x41", 1, true},          // aア
      {"\x88\x9f\x83\x41", 1, false},  // 亜ア: 0x9F is lead-class, yet a second byte
      {"\x88\x9f\x83\x41", 2, true},
      {"\x83\x83\x41", 2, false},      // lead pairs with a lead: 'A' stands alone
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDoubleByteStart(c.text, c.offset), c.expected)
        << "offset " << c.offset << " in '" << c.text << "'";
}

struct TransformCase {
  std::string input;
  std::string expected;
};

TEST(StripLeadingBlanks, DropsAsciiAndFullWidthBlanksInAnyMixButNotTabs) {
  const TransformCase cases[] = {
      {"\x81\x40 \x81\x40" "abc", "abc"},  // full-width, ASCII, full-width blank
      {"\tabc", "\tabc"},
      {" \x81\x40\t x", "\t x"},
      {"\x81\x41x", "\x81\x41x"},  // 0x81 0x41 is a comma, not a blank
      {" \x81", "\x81"},           // a lone lead byte is no blank
      {"   ", ""},
      {"", ""},
      {"a  b", "a  b"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripLeadingBlanks(c.input), c.expected);
}

TEST(CollapseBlanks, KeepsTheFirstByteOfEveryWhiteSpaceRun) {
  const TransformCase cases[] = {
      {"a \t  b", "a b"},
      {"a\t  b", "a\tb"},
      {"a\r\n\nb", "a\rb"},
      {"\x81\x40\x81\x40", "\x81\x40\x81\x40"},  // two full-width blanks stay
      {"  a b  c  ", " a b c "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseBlanks(c.input), c.expected);
}

TEST(FoldCase, LowersAsciiAndFullWidthLettersWalkingByCharacters) {
  const TransformCase cases[] = {
      // ABCａＢＣ -> abcａｂｃ
      {"ABC\x82\x81\x82\x61\x82\x62", "abc\x82\x81\x82\x82\x82\x83"},
      {"\x83\x41", "\x83\x41"},          // ア keeps its second byte 'A'
      {"Z\x82\x79", "z\x82\x9a"},        // Ｚ -> ｚ
      {"@[\x82\x5f\x82\x7a", "@[\x82\x5f\x82\x7a"},  // just outside the ranges
      {"\x83\x82\x60", "\x83\x82\x60"},  // the 0x82 here is a second byte
      {"A\x82", "a\x82"},                // lone lead byte at the end
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    FoldCase(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(FoldCase, BufferFormsStopAtTheGivenLength) {
  char folded[] = "ABCD";
  FoldCase(folded, 2);
  EXPECT_EQ(std::string(folded), "abCD");
  char reversed[] = "abcd";
  ReverseText(reversed, 3);
  EXPECT_EQ(std::string(reversed), "cbad");
}

TEST(ReverseText, ReversesCharactersKeepingDoubleByteOrder) {
  const TransformCase cases[] = {
      {"a\x83\x41", "\x83\x41" "a"},                 // aア -> アa
      {"\x83\x41\x83\x42", "\x83\x42\x83\x41"},      // アィ -> ィア
      {"abc", "cba"},
      {"\x83 a", "a \x83"},          // lead byte before a non-trail byte
      {"a\x83", "\x83" "a"},         // lone lead byte at the end
      {"\x83\x5c" "x", "x\x83\x5c"},  // ソ: second byte 0x5C
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.input;
    ReverseText(text);
    EXPECT_EQ(text, c.expected);
  }
}

struct SearchCase {
  std::string text;
  std::string key;
  std::size_t bytewise;
  std::size_t bycharacter;
};

TEST(Substring, ByteSearchMatchesInsideCharactersAndCharacterSearchDoesNot) {
  const SearchCase cases[] = {
      {"\x83\x41", "A", 1, npos},                      // ア
      {"\x83\x41" "A", "A", 1, 2},                     // アA
      {"\x83\x41\x83\x41\x83\x41" "A", "A", 1, 6},     // アアアA
      {"a\x83\x41", "a\x83", 0, npos},                 // would end inside ア
      {"a\x83", "a\x83", 0, 0},                        // text ends with the lead
      {"\x88\x9f\x83\x41", "\x9f\x83", 1, npos},       // 亜ア
      {"\x88\x9f\x83\x41", "\x83\x41", 2, 2},
      {"abcabc", "cab", 2, 2},
      {"abc", "", 0, 0},
      {"", "", 0, 0},
      {"", "a", npos, npos},
      {"ab", "abc", npos, npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindSubstring(c.text, c.key), c.bytewise) << c.text << " / " << c.key;
    EXPECT_EQ(FindCharSubstring(c.text, c.key), c.bycharacter)
        << c.text << " / " << c.key;
  }
}

// Reference: compare at every character boundary, requiring the match to end
// on one as well.
std::size_t characterSearchByBoundaries(const std::string& text,
                                        const std::string& key) {
  std::vector<bool> boundary(text.size() + 1, false);
  std::size_t i = 0;
  while (i < text.size()) {
    boundary[i] = true;
    i += isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  boundary[text.size()] = true;
  for (std::size_t b = 0; b + key.size() <= text.size(); ++b) {
    if (boundary[b] && boundary[b + key.size()] && text.compare(b, key.size(), key) == 0)
      return b;
  }
  return npos;
}

std::vector<std::string> allStrings(const std::string& alphabet, std::size_t maxLength) {
  std::vector<std::string> out{""};
  for (std::size_t begin = 0; begin < out.size(); ++begin) {
    if (out[begin].size() == maxLength) continue;
    for (char c : alphabet) out.push_back(out[begin] + c);
  }
  return out;
}

TEST(FindSubstring, FindsTheFirstMatchAsAPlainByteSearchDoes) {
  // A small alphabet puts partial matches everywhere: first and last bytes
  // that agree with the middle wrong, matches straddling the 16-byte steps,
  // keys longer than the rest of the text. Texts reach past 512 bytes, where
  // memmem takes over.
  std::mt19937 random(11);
  const char alphabet[] = {'a', 'b', '\x83', '\x8b'};
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = random() % (round % 10 == 0 ? 700 : 90);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += alphabet[random() % 4];
    const std::size_t keySize = 1 + random() % 9;
    std::string key;
    if (size >= keySize && random() % 2 == 0) {
      key = text.substr(random() % (size - keySize + 1), keySize);
    } else {
      for (std::size_t i = 0; i < keySize; ++i) key += alphabet[random() % 4];
    }
    const std::size_t expected = std::string_view(text).find(key);
    ASSERT_EQ(FindSubstring(text, key), expected == std::string_view::npos ? npos : expected)
        << "round " << round;
  }
}

TEST(FindCharSubstring, AgreesWithAComparisonAtEveryCharacterBoundary) {
  const std::string alphabet = "\x83\x41" "a";  // lead, trail-or-letter, letter
  const auto texts = allStrings(alphabet, 7);
  const auto keys = allStrings(alphabet, 3);
  for (const auto& text : texts) {
    for (const auto& key : keys) {
      if (key.empty()) continue;
      ASSERT_EQ(FindCharSubstring(text, key), characterSearchByBoundaries(text, key))
          << "text " << ::testing::PrintToString(text) << " key "
          << ::testing::PrintToString(key);
    }
  }
}

}  // namespace
}  // namespace mzrw::text

namespace mzrw::text {
namespace {

struct FoldedCompareCase {
  std::string a;
  std::string b;
  int expected;
};

class CompareFoldedAsciiTest : public ::testing::TestWithParam<FoldedCompareCase> {};

TEST_P(CompareFoldedAsciiTest, FoldsOnlyWholeAsciiLetters) {
  const FoldedCompareCase& c = GetParam();
  EXPECT_EQ(CompareFoldedAscii(c.a, c.b), c.expected);
  EXPECT_EQ(CompareFoldedAscii(c.b, c.a), -c.expected);
  std::string fa = c.a, fb = c.b;
  FoldAsciiLetters(fa);
  FoldAsciiLetters(fb);
  int plain = fa.compare(fb);
  EXPECT_EQ(plain < 0 ? -1 : plain > 0 ? 1 : 0, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareFoldedAsciiTest,
    ::testing::Values(FoldedCompareCase{"Apple", "apple", 0},
                      FoldedCompareCase{"apple", "applf", -1},
                      FoldedCompareCase{"_", "A", -1},  // A compares as a (0x61)
                      // ア (0x83 0x41) and ヂ (0x83 0x61) stay apart.
                      FoldedCompareCase{"\x83\x41", "\x83\x61", -1},
                      FoldedCompareCase{"x\x83\x41Z", "x\x83\x41z", 0},
                      FoldedCompareCase{"ab", "abc", -1}));

// The character walk the comparison must agree with: fold each single-byte
// letter, compare byte by byte.
int walkedFoldedCompare(std::string_view a, std::string_view b) {
  std::string fa(a), fb(b);
  FoldAsciiLetters(fa);
  FoldAsciiLetters(fb);
  const int c = fa.compare(fb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TEST(CompareFoldedAscii, AgreesWithACharacterWalkOnRandomMixedText) {
  // Letters in both cases, bytes that may lead or only follow, a zero byte;
  // pairs share a long start so differences fall past the first eight bytes
  // and after runs of lead bytes of either parity.
  const std::string alphabet("Aaz Z@\x81\x83\x9f\xe0\xfc\x41\x61\x40\x7e\xa0\0", 17);
  std::mt19937 random(20);
  for (int round = 0; round < 200000; ++round) {
    std::string a;
    const std::size_t length = random() % 40;
    for (std::size_t i = 0; i < length; ++i) a += alphabet[random() % alphabet.size()];
    std::string b = a.substr(0, random() % (a.size() + 1));
    const std::size_t tail = random() % 6;
    for (std::size_t i = 0; i < tail; ++i) b += alphabet[random() % alphabet.size()];
    if (random() % 2 == 0 && !b.empty()) {
      // The same text with one letter's case changed.
      char& c = b[random() % b.size()];
      if (c == 'A') c = 'a'; else if (c == 'a') c = 'A'; else if (c == 'z') c = 'Z';
    }
    const int expected = walkedFoldedCompare(a, b);
    ASSERT_EQ(CompareFoldedAscii(a, b), expected) << testing::PrintToString(a) << " "
                                                  << testing::PrintToString(b);
    ASSERT_EQ(CompareFoldedAscii(b, a), -expected);
  }
}

}  // namespace
}  // namespace mzrw::text

namespace mzrw::text {
namespace {

TEST(IsDoubleByteStartPair, AgreesWithTwoSingleTestsAtEveryOffset) {
  const std::string texts[] = {
      "", "a", "\x83", "\x83\x41", "ab\x83\x41" "cd\x93\xfa\x96\x7b\x83",
      "\x81\x40\x81\x40 x \x82\x60\x82", std::string("\x83\0\x83\x41", 4),
      // Runs of bytes that may lead, odd and even, broken by a zero byte or
      // a byte that only ends a character.
      "\x93\xfa\x96\x9f\x8c\xea\x83\x83\x83", "a\x88\x9f\x88\x9f\x88\x41\x88",
      std::string("\x88\x88\x88\0\x88\x88\x41", 7), std::string("\x88\0\0\x88", 4),
  };
  for (const std::string& t : texts) {
    for (long offset = -2; offset <= static_cast<long>(t.size()) + 2; ++offset) {
      SCOPED_TRACE(std::to_string(offset));
      const DoubleByteStarts starts = IsDoubleByteStartPair(t, offset);
      EXPECT_EQ(starts.before, IsDoubleByteStart(t, offset - 1));
      EXPECT_EQ(starts.at, IsDoubleByteStart(t, offset));
    }
  }
}

}  // namespace
}  // namespace mzrw::text

namespace mzrw::text {
namespace {

// Every offset a character walk from the start lands on, the end included.
std::vector<bool> walkedBoundaries(const std::string& text) {
  std::vector<bool> at(text.size() + 1, false);
  std::size_t i = 0;
  while (i < text.size()) {
    at[i] = true;
    const bool pairs = isLeadByte(static_cast<unsigned char>(text[i])) &&
                       i + 1 < text.size() && text[i + 1] != '\0';
    i += pairs ? 2 : 1;
  }
  at[text.size()] = true;
  return at;
}

TEST(IsCharBoundary, NamesTheOffsetsACharacterWalkLandsOn) {
  struct Case {
    std::string text;
    std::size_t offset;
    bool expected;
  };
  const Case cases[] = {
      {"\x83\x41", 0, true},   // ア
      {"\x83\x41", 1, false},  // its second byte, an 'A'
      {"\x83\x41", 2, true},   // the end
      {"\x83\x41", 3, false},  // beyond it
      {"a\x83\x41", 2, false},
      // ａａ (0x82 0x81 twice): every byte could lead, only pairs count.
      {"\x82\x81\x82\x81", 2, true},
      {"\x82\x81\x82\x81", 3, false},
      {"x\x82\x81\x82\x81", 4, false},
      {"x\x82\x81\x82\x81", 5, true},
      // 給 (0x8B 0x8B) then か (0x82 0xA9): the bytes of 汲 (0x8B 0x82)
      // straddle them.
      {"\x8b\x8b\x82\xa9", 1, false},
      {"\x8b\x8b\x82\xa9", 2, true},
      // A lead byte before a zero byte stands alone.
      {std::string("\x83\0A", 3), 1, true},
      {std::string("\x83\0A", 3), 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " at " +
                 std::to_string(c.offset));
    EXPECT_EQ(IsCharBoundary(c.text, c.offset), c.expected);
  }
}

TEST(IsCharBoundary, AgreesWithAWalkAtEveryOffsetAskedInAnyOrder) {
  // A lead byte, bytes that are both trail and lead, a trail-only byte, an
  // ASCII letter and a zero byte.
  const std::string alphabet("\x83\x82\x41" "a\0", 5);
  for (const std::string& text : allStrings(alphabet, 6)) {
    const std::vector<bool> expected = walkedBoundaries(text);
    CharBoundaries forward(text);
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
      ASSERT_EQ(IsCharBoundary(text, offset), expected[offset])
          << ::testing::PrintToString(text) << " at " << offset;
      ASSERT_EQ(forward.at(offset), expected[offset])
          << ::testing::PrintToString(text) << " walked up to " << offset;
    }
    CharBoundaries backward(text);
    for (std::size_t offset = text.size() + 1; offset-- > 0;) {
      ASSERT_EQ(backward.at(offset), expected[offset])
          << ::testing::PrintToString(text) << " walked down to " << offset;
    }
  }
}

}  // namespace
}  // namespace mzrw::text
