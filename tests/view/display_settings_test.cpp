/*
 * Checks how view colours, the display font and the tab width pass between a settings profile and
 * the structures the view uses. Reading tests build a profile from INI text and compare the values
 * that come out; writing tests start from an empty profile, check the stored string and, for font
 * and tab width, read it back. Two parametrised suites run one check over a table of stored or
 * typed texts. Tests share no state, so their order does not matter.
 */
#include "view/display_settings.h"

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::view {
namespace {

// The text goes in byte for byte, so callers supply the section header and CRLF line ends
// themselves. An empty string gives a profile without keys, which is how the tests reach the
// defaults.
settings::Profile profileOf(std::string_view bytes) {
  return settings::Profile::fromBytes(bytes);
}

// With no keys the result is white (16777215 = 0xFFFFFF) on black (0) for both pairs. Once the
// normal colours are stored, the highlight pair follows them, 255 and 65280, and not the built-in
// white and black.
TEST(ViewColours, HighlightPairDefaultsToTheNormalColoursJustRead) {
  const ViewColours none = readViewColours(profileOf(""));
  EXPECT_EQ(none.background, 16777215u);
  EXPECT_EQ(none.text, 0u);
  EXPECT_EQ(none.highlightBackground, 16777215u);
  EXPECT_EQ(none.highlightText, 0u);

  const ViewColours set =
      readViewColours(profileOf("[Color]\r\nBkColor=255\r\nTxtColor=65280\r\n"));
  EXPECT_EQ(set.highlightBackground, 255u);
  EXPECT_EQ(set.highlightText, 65280u);
}

// "white" has no leading digits, so the background stays 16777215, and the highlight background
// ends at the same value. " 16711680xyz" still counts: the blank before and the letters after the
// number are skipped.
TEST(ViewColours, AValueThatIsNoNumberKeepsItsDefault) {
  const ViewColours colours = readViewColours(
      profileOf("[Color]\r\nBkColor=white\r\nTxtColor= 16711680xyz\r\nHlTxtColor=\r\n"));
  EXPECT_EQ(colours.background, 16777215u);
  EXPECT_EQ(colours.text, 16711680u);
  EXPECT_EQ(colours.highlightBackground, 16777215u);
}

// The stored text is the plain decimal value of the whole colour word: 0x00FF0000 is 255 * 65536 =
// 16711680.
TEST(ViewColours, WrittenAsDecimalValues) {
  settings::Profile profile;
  ASSERT_TRUE(writeColour(profile, "TxtColor", 0x000000FF));
  ASSERT_TRUE(writeColour(profile, "BkColor", 0x00FF0000));
  EXPECT_EQ(profile.GetProfileString("Color", "TxtColor"), "255");
  EXPECT_EQ(profile.GetProfileString("Color", "BkColor"), "16711680");
}

TEST(DisplayFontSettings, DefaultStandsForTheStoredDefaultText) {
  const DisplayFont font = defaultDisplayFont();
  EXPECT_EQ(font.record.height, -13);
  EXPECT_EQ(font.record.weight, 400);
  EXPECT_EQ(font.record.charSet, 128);
  EXPECT_EQ(font.record.outPrecision, 1);
  EXPECT_EQ(font.record.clipPrecision, 2);
  EXPECT_EQ(font.record.quality, 1);
  EXPECT_EQ(font.record.pitchAndFamily, 1);
  EXPECT_EQ(font.colour, 0u);
  EXPECT_EQ(font.record.faceName, "FixedSys");
  // Fourteen numbers in a fixed order: height first, weight fifth, character set ninth, colour
  // last. The face name is not among them; it has a key of its own.
  EXPECT_EQ(formatDispFont(font), "-13 0 0 0 400 0 0 0 128 1 2 1 1 0");

  // A missing key counts as success and fills in the defaults, unlike a key that is present but
  // empty.
  DisplayFont read;
  EXPECT_TRUE(readDisplayFont(profileOf(""), read));
  EXPECT_EQ(read, font);
}

TEST(DisplayFontSettings, WrittenFontReadsBackTheSame) {
  DisplayFont font = defaultDisplayFont();
  font.record.height = -20;
  font.record.weight = 700;
  font.record.italic = 1;
  font.record.faceName = "IPAGothic";
  font.colour = 255;
  settings::Profile profile;
  ASSERT_TRUE(writeDisplayFont(profile, font));
  EXPECT_EQ(profile.GetProfileString("Font", "DispFont"),
            "-20 0 0 0 700 1 0 0 128 1 2 1 1 255");
  EXPECT_EQ(profile.GetProfileString("Font", "DispFontFace"), "IPAGothic");
  DisplayFont read;
  ASSERT_TRUE(readDisplayFont(profile, read));
  EXPECT_EQ(read, font);
}

// `stored` is the text after "DispFont="; the other fields are what must be in the font after
// reading it.
struct FontCase {
  const char* stored;
  std::int16_t height;
  std::int16_t weight;
  std::uint8_t charSet;
  ColorRef colour;
};

class DisplayFontCases : public ::testing::TestWithParam<FontCase> {};

TEST_P(DisplayFontCases, MissingOrBrokenNumbersKeepTheDefaults) {
  const FontCase& c = GetParam();
  DisplayFont font;
  ASSERT_TRUE(readDisplayFont(
      profileOf(std::string("[Font]\r\nDispFont=") + c.stored + "\r\n"), font));
  EXPECT_EQ(font.record.height, c.height);
  EXPECT_EQ(font.record.weight, c.weight);
  EXPECT_EQ(font.record.charSet, c.charSet);
  EXPECT_EQ(font.colour, c.colour);
  EXPECT_EQ(font.record.faceName, "FixedSys");
}

// Reading stops at the first word that is no number, so "-16 x 0 0 700" keeps weight 400 although
// 700 follows. Numbers past the fourteenth are ignored. 384 does not fit the one-byte character
// set; the expected 128 is both its low byte (384 - 256) and the default.
INSTANTIATE_TEST_SUITE_P(
    Stored, DisplayFontCases,
    ::testing::Values(FontCase{"-16", -16, 400, 128, 0},
                      FontCase{"-16 0 0 0 700", -16, 700, 128, 0},
                      FontCase{"-16 x 0 0 700", -16, 400, 128, 0},
                      FontCase{"big", -13, 400, 128, 0},
                      FontCase{"-14 0 0 0 400 0 0 0 128 1 2 1 1 255 7 7", -14, 400, 128, 255},
                      FontCase{"-14 0 0 0 400 0 0 0 384 1 2 1 1 0", -14, 400, 128, 0}));

// The height of -99 is a marker: it shows that a refused read leaves the caller's record untouched
// and does not reset it to defaults.
TEST(DisplayFontSettings, EmptyStoredTextLeavesTheRecordAlone) {
  DisplayFont font;
  font.record.height = -99;
  EXPECT_FALSE(readDisplayFont(profileOf("[Font]\r\nDispFont=\r\n"), font));
  EXPECT_EQ(font.record.height, -99);
}

TEST(DisplayFontSettings, LongFaceNamesReadBackWhole) {
  DisplayFont font = defaultDisplayFont();
  // Forty characters, more than the 31 a Windows LOGFONT face name can hold, so a cut at that size
  // would show.
  font.record.faceName = "Noto Sans Mono CJK JP DemiLight Extended";
  settings::Profile profile;
  ASSERT_TRUE(writeDisplayFont(profile, font));
  DisplayFont read;
  ASSERT_TRUE(readDisplayFont(profile, read));
  EXPECT_EQ(read.record.faceName, font.record.faceName);
}

struct TabCase {
  const char* typed;
  std::optional<int> width;
};

class TabWidthCases : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabWidthCases, TypedWidthIsTakenFromItsLeadingNumberWhenInRange) {
  EXPECT_EQ(acceptTabWidth(GetParam().typed), GetParam().width) << GetParam().typed;
}

// The accepted range is 4 to 30, both ends included. A leading blank and a plus sign are allowed
// and trailing letters are dropped; text without a leading number gives no width.
INSTANTIATE_TEST_SUITE_P(
    Typed, TabWidthCases,
    ::testing::Values(TabCase{"3", std::nullopt}, TabCase{"4", 4}, TabCase{"30", 30},
                      TabCase{"31", std::nullopt}, TabCase{"15abc", 15},
                      TabCase{" +8", 8}, TabCase{"", std::nullopt},
                      TabCase{"x12", std::nullopt}, TabCase{"-5", std::nullopt}));

// A stored width out of range is replaced by the default 15, not moved to the nearest limit: 99
// gives 15, not 30.
TEST(TabWidthSettings, StoredWidthOutsideTheRangeGivesTheDefault) {
  EXPECT_EQ(readTabWidth(profileOf("")), 15);
  EXPECT_EQ(readTabWidth(profileOf("[DispOption]\r\nTabStop=8\r\n")), 8);
  EXPECT_EQ(readTabWidth(profileOf("[DispOption]\r\nTabStop=0\r\n")), 15);
  EXPECT_EQ(readTabWidth(profileOf("[DispOption]\r\nTabStop=99\r\n")), 15);
}

TEST(TabWidthSettings, WidthIsStoredAsTyped) {
  settings::Profile profile;
  ASSERT_TRUE(writeTabWidth(profile, "15abc"));
  EXPECT_EQ(profile.GetProfileString("DispOption", "TabStop"), "15abc");
  EXPECT_EQ(readTabWidth(profile), 15);
}

}  // namespace
}  // namespace mzrw::view
