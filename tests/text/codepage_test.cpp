#include "text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace mzrw::text {
namespace {

struct RoundTripCase {
  std::string utf8;
  std::string cp932;
};

TEST(Codepage, ConvertsBothWaysIncludingKatakanaAndNecExtensions) {
  const RoundTripCase cases[] = {
      {"日本語", "\x93\xfa\x96\x7b\x8c\xea"},
      {"ア", "\x83\x41"},
      {"ｱｲｳ", "\xb1\xb2\xb3"},           // half-width katakana
      {"①Ⅰ", "\x87\x40\x87\x54"},        // NEC row 13
      {"纊", "\xfa\x5c"},                // IBM extension
      {"－", "\x81\x7c"},                // full-width minus
      {"a\\b~c", "a\\b~c"},              // ASCII stays ASCII
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
    EXPECT_EQ(cp932ToUtf8Strict(c.cp932), c.utf8);
    EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932);
  }
}

TEST(Codepage, EveryAsciiByteIsItselfAloneAndBesideOtherCharacters) {
  // Alone, a text of ASCII takes the short way; beside a kana it goes
  // through the converter: both must give the same bytes.
  for (int b = 0; b < 0x80; ++b) {
    const std::string ascii(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp932(ascii), ascii) << b;
    EXPECT_EQ(cp932ToUtf8Strict(ascii), ascii) << b;
    EXPECT_EQ(utf8ToCp932(ascii + "ア"), ascii + "\x83\x41") << b;
    EXPECT_EQ(cp932ToUtf8(ascii + "\x83\x41"), ascii + "ア") << b;
  }
}

TEST(Codepage, ReadsNecSelectedIbmCodesAsTheSameCharacters) {
  EXPECT_EQ(cp932ToUtf8("\xed\x40"), "纊");
  EXPECT_EQ(cp932ToUtf8("\xee\xf9"), "￢");
}

TEST(Codepage, ReplacesEachUnconvertibleSequenceAndGoesOn) {
  const RoundTripCase cases[] = {
      {"a\xef\xbf\xbd" "b", "a\x80" "b"},
      {"\xef\xbf\xbd" "x", "\x85\x40" "x"},   // unassigned code: one replacement
      {"\xef\xbf\xbd" " b", "\x83 b"},        // lead byte before a blank
      {"a\xef\xbf\xbd", "a\x83"},             // lone lead byte at the end
      {"\xef\xbf\xbd\xef\xbf\xbd" "ア", "\xfd\xff\x83\x41"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
    EXPECT_EQ(cp932ToUtf8Strict(c.cp932), std::nullopt);
  }
}

TEST(Codepage, RefusesUtf8ThatIsInvalidOrHasNoCp932Form) {
  const std::string cases[] = {"\xff", "a\xe3\x81", "\xed\xa0\x80", "é", "😀"};
  for (const auto& c : cases)
    EXPECT_EQ(utf8ToCp932(c), std::nullopt) << ::testing::PrintToString(c);
}

}  // namespace
}  // namespace mzrw::text
