/*
 * Moves the view's colours, display font and tab width between the settings Profile and plain
 * values. Reads ask the Profile with a default to hand; colours and font numbers then go through
 * takeNumber, so text that is no number falls back instead of failing. Writes change the Profile,
 * and the functions that take an error string also flush it, while the others leave the flush to
 * their caller.
 */
#include "view/display_settings.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <utility>

#include "settings/profile.h"

namespace mzrw::view {
namespace {

constexpr std::string_view kColorSection = "Color";
constexpr std::string_view kFontSection = "Font";
constexpr std::string_view kDispFontKey = "DispFont";
constexpr std::string_view kDispFontFaceKey = "DispFontFace";
constexpr std::string_view kDispOptionSection = "DispOption";
constexpr std::string_view kTabStopKey = "TabStop";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

// The decimal number at the front of `text` (blanks and a sign before it),
// consumed from `text`; nullopt when no digit follows. Saturates rather than
// overflowing.
std::optional<long long> takeNumber(std::string_view& text) {
  // Only this local index moves until the number is complete, so a failed call leaves text as it
  // was.
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A lone sign is not a number. The cast is needed because isdigit is undefined for negative
  // values, which bytes from 0x80 up become where char is signed.
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
    return std::nullopt;
  // A value below this limit can take one more digit: times 10 plus 9 still fits in long long.
  // Once the limit is reached, further digits are consumed but no longer added, so the next number
  // still starts in the right place.
  constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 1;
  long long value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
    ++i;
  }
  text.remove_prefix(i);
  return negative ? -value : value;
}

ColorRef readColour(const settings::Profile& profile, std::string_view key,
                    ColorRef fallback) {
  std::string text = profile.GetProfileString(kColorSection, key,
                                              std::to_string(fallback));
  std::string_view rest = text;
  const auto value = takeNumber(rest);
  if (!value) return fallback;
  // Going through uint32_t wraps modulo 2^32, which undoes the signed form storeColour writes: a
  // stored -1 comes back as 0xFFFFFFFF.
  return static_cast<ColorRef>(static_cast<std::uint32_t>(*value));
}

}  // namespace

ViewColours readViewColours(const settings::Profile& profile) {
  ViewColours colours;
  colours.background = readColour(profile, "BkColor", kWhite);
  colours.text = readColour(profile, "TxtColor", kBlack);
  // The two highlight colours must be read after the background and text, because those results
  // are their defaults.
  colours.highlightBackground =
      readColour(profile, "HlTxtColor", colours.background);
  colours.highlightText = readColour(profile, "HlBkColor", colours.text);
  colours.keyword1Background = readColour(profile, "KW1HlColor", kKeyword1Yellow);
  return colours;
}

bool readKeyword1Highlight(const settings::Profile& profile) {
  return profile.GetProfileInt(kDispOptionSection, "KW1Highlight", 1) != 0;
}

bool writeKeyword1Highlight(settings::Profile& profile, bool on) {
  return profile.WriteProfileInt(kDispOptionSection, "KW1Highlight", on ? 1 : 0);
}

bool writeColour(settings::Profile& profile, std::string_view key,
                 ColorRef colour, std::string* error) {
  if (!storeColour(profile, key, colour)) return false;
  return profile.flush(error);
}

bool storeColour(settings::Profile& profile, std::string_view key, ColorRef colour) {
  // Stored as the signed 32-bit value the settings file has always held.
  const auto value = static_cast<std::int32_t>(colour);
  // kKeyword1Yellow, 0x0080FFFF, is written as 8454143; a colour with its top bit set becomes a
  // negative number.
  return profile.WriteProfileString(kColorSection, key, std::to_string(value));
}

// The default text gives height -13, weight 400, charSet 128, precisions 1 and 2, quality 1, pitch
// 1 and colour 0; its last two zeros are past the 14th number and are not read.
DisplayFont defaultDisplayFont() {
  DisplayFont font;
  parseDispFont(kDefaultDispFont, font);
  font.record.faceName = std::string(kDefaultFaceName);
  return font;
}

void parseDispFont(std::string_view text, DisplayFont& font) {
  LogFontRecord& r = font.record;
  std::string_view rest = text;
  // Set at the first failed read, so "-20 0 x 5" changes height and width only and the 5 never
  // reaches a later field.
  bool ended = false;
  auto next = [&]() -> std::optional<long long> {
    if (ended) return std::nullopt;
    auto value = takeNumber(rest);
    ended = !value;
    return value;
  };
  // Fields are as wide as the record's; larger numbers wrap as they always
  // have.
  auto field16 = [&](std::int16_t& field) {
    // A stored 40000 wraps to -25536 here, and in the 8-bit fields below 300 becomes 44.
    if (const auto value = next()) field = static_cast<std::int16_t>(*value);
  };
  auto field8 = [&](std::uint8_t& field) {
    if (const auto value = next()) field = static_cast<std::uint8_t>(*value);
  };
  // The order of these calls is the stored format, and must match the argument order in
  // formatDispFont.
  field16(r.height);
  field16(r.width);
  field16(r.escapement);
  field16(r.orientation);
  field16(r.weight);
  field8(r.italic);
  field8(r.underline);
  field8(r.strikeOut);
  field8(r.charSet);
  field8(r.outPrecision);
  field8(r.clipPrecision);
  field8(r.quality);
  field8(r.pitchAndFamily);
  if (const auto colour = next())
    font.colour = static_cast<ColorRef>(static_cast<std::uint32_t>(*colour));
}

std::string formatDispFont(const DisplayFont& font) {
  const LogFontRecord& r = font.record;
  // Large enough for the longest case: five 16-bit numbers of 6 characters, eight bytes of 3, a
  // colour of 11 and 13 spaces make 78, plus the terminator.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "%d %d %d %d %d %d %d %d %d %d %d %d %d %ld", r.height, r.width,
                r.escapement, r.orientation, r.weight, r.italic, r.underline,
                r.strikeOut, r.charSet, r.outPrecision, r.clipPrecision,
                r.quality, r.pitchAndFamily,
                static_cast<long>(static_cast<std::int32_t>(font.colour)));
  return buffer;
}

bool readDisplayFont(const settings::Profile& profile, DisplayFont& font) {
  const std::string numbers =
      profile.GetProfileString(kFontSection, kDispFontKey, kDefaultDispFont);
  if (numbers.empty()) return false;
  const std::string face =
      profile.GetProfileString(kFontSection, kDispFontFaceKey, kDefaultFaceName);
  // Parsing starts from the default font, so a stored "-20" still gets weight 400 and charSet 128.
  // The caller's font is replaced only once the copy is complete.
  DisplayFont parsed = defaultDisplayFont();
  parseDispFont(numbers, parsed);
  parsed.record.faceName = face;
  font = std::move(parsed);
  return true;
}

bool writeDisplayFont(settings::Profile& profile, const DisplayFont& font,
                      std::string* error) {
  if (!profile.WriteProfileString(kFontSection, kDispFontKey,
                                  formatDispFont(font)))
    return false;
  if (!profile.WriteProfileString(kFontSection, kDispFontFaceKey,
                                  font.record.faceName))
    return false;
  // One flush covers both keys. The error string is handed to the flush alone, so a write refused
  // above returns false without touching it.
  return profile.flush(error);
}

int readTabWidth(const settings::Profile& profile) {
  const int width =
      profile.GetProfileInt(kDispOptionSection, kTabStopKey, kDefaultTabWidth);
  // Both limits are allowed: 4 and 30 are kept, while 3 and 31 give 15.
  if (width < kMinTabWidth || width > kMaxTabWidth) return kDefaultTabWidth;
  return width;
}

std::optional<int> acceptTabWidth(std::string_view typed) {
  const int width = settings::leadingDecimal(typed);
  if (width < kMinTabWidth || width > kMaxTabWidth) return std::nullopt;
  return width;
}

// The text is not checked here, so call acceptTabWidth first; readTabWidth would answer an
// out-of-range entry with the default.
bool writeTabWidth(settings::Profile& profile, std::string_view typed,
                   std::string* error) {
  if (!profile.WriteProfileString(kDispOptionSection, kTabStopKey, typed))
    return false;
  return profile.flush(error);
}

}  // namespace mzrw::view
