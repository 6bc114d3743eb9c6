// The result view's colours, font and tab width as the settings file keeps
// them: colours as decimal 0x00BBGGRR values, the font as the 13 numbers of
// a logical font record and a colour, the face name apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::view {

using ColorRef = std::uint32_t;  // 0x00BBGGRR
constexpr ColorRef kWhite = 0x00FFFFFF;
constexpr ColorRef kBlack = 0;
// A highlighter's light yellow (red 255, green 255, blue 128).
constexpr ColorRef kKeyword1Yellow = 0x0080FFFF;

struct ViewColours {
  ColorRef background = kWhite;     // BkColor
  ColorRef text = kBlack;           // TxtColor
  ColorRef highlightBackground = kWhite;  // the value of HlTxtColor
  ColorRef highlightText = kBlack;        // the value of HlBkColor
  ColorRef keyword1Background = kKeyword1Yellow;  // KW1HlColor
};

// BkColor, TxtColor, then HlTxtColor defaulting to the background just read
// and HlBkColor defaulting to the text colour just read, and the background
// keyword 1 is marked with, KW1HlColor. A value with no leading number
// keeps its default rather than turning black.
ViewColours readViewColours(const settings::Profile& profile);
// Writes Color/`key` as "%ld" and flushes; false with the reason in
// `error` when the file could not be written.
bool writeColour(settings::Profile& profile, std::string_view key,
                 ColorRef colour, std::string* error = nullptr);
// The same without the flush.
bool storeColour(settings::Profile& profile, std::string_view key, ColorRef colour);

struct LogFontRecord {
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::int16_t escapement = 0;
  std::int16_t orientation = 0;
  std::int16_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  // CP932. Kept whole: Linux family names can be longer than the 31 bytes
  // the record once had room for, and a cut name would name another font.
  std::string faceName;

  bool operator==(const LogFontRecord&) const = default;
};

struct DisplayFont {
  LogFontRecord record;
  ColorRef colour = kBlack;
  bool operator==(const DisplayFont&) const = default;
};

inline constexpr std::string_view kDefaultDispFont =
    "-13 0 0 0 400 0 0 0 128 1 2 1 1 0 0 0";
inline constexpr std::string_view kDefaultFaceName = "FixedSys";

// The record the default text stands for, face "FixedSys".
DisplayFont defaultDisplayFont();

// Parses the stored numbers into `font`'s fields in record order; reading
// stops at the first thing that is not a number, and fields after it keep
// what they held. Text after the 14th number is ignored.
void parseDispFont(std::string_view text, DisplayFont& font);
std::string formatDispFont(const DisplayFont& font);

// Font/DispFont and Font/DispFontFace into `font`; numbers the stored text
// lacks are the default font's. An empty stored text leaves `font` as it
// was and returns false.
bool readDisplayFont(const settings::Profile& profile, DisplayFont& font);
// Both keys, then the flush.
bool writeDisplayFont(settings::Profile& profile, const DisplayFont& font,
                      std::string* error = nullptr);

// DispOption/KW1Highlight: keyword 1 of a concordance line is marked, on
// screen and in print, unless it is 0.
bool readKeyword1Highlight(const settings::Profile& profile);
// Written, not flushed: dialog 140 flushes once for all it stores.
bool writeKeyword1Highlight(settings::Profile& profile, bool on);

// Tab width of the spreadsheet display.
constexpr int kMinTabWidth = 4;
constexpr int kMaxTabWidth = 30;
constexpr int kDefaultTabWidth = 15;
// DispOption/TabStop; a stored width outside 4 to 30 gives the default, so
// a hand-written 0 cannot stack every tab stop at the left edge.
int readTabWidth(const settings::Profile& profile);
// The leading decimal number of the typed text when it lies in 4 to 30.
std::optional<int> acceptTabWidth(std::string_view typed);
// Writes the text as typed and flushes.
bool writeTabWidth(settings::Profile& profile, std::string_view typed,
                   std::string* error = nullptr);
inline constexpr std::string_view kTabWidthRangeMessage =
    "えーーと有効範囲外です(^_^;)\n4桁以上30桁以内で指定してください";

}  // namespace mzrw::view
