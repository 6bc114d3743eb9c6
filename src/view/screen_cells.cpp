#include "view/screen_cells.h"

#include <array>
#include <memory>
#include <string>

#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::view {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence; kReplacement when it is not exactly one BMP
// character.
char16_t singleBmpCharacter(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(utf8[0]);
  char32_t cp = 0;
  std::size_t length = 0;
  if (b0 < 0x80) {
    cp = b0;
    length = 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    length = 2;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    length = 3;
  } else {
    return 0;
  }
  if (utf8.size() != length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  if (cp == kReplacement) return 0;
  // The user-defined area converts to private-use code points, which no
  // screen font draws as the user meant.
  if (cp >= 0xE000 && cp <= 0xF8FF) return 0;
  return static_cast<char16_t>(cp);
}

// Every CP932 code's Unicode form, built once with the converter the rest of
// the program uses, so the screen shows what the core reads.
class UnicodeTable {
 public:
  UnicodeTable() {
    for (unsigned b = 0; b < 0x100; ++b) {
      if (text::isLeadByte(static_cast<unsigned char>(b))) continue;
      const std::string one(1, static_cast<char>(b));
      single_[b] = b < 0x80 ? static_cast<char16_t>(b)
                            : convert(one);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!text::isLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!text::isTrailByte(static_cast<unsigned char>(trail))) continue;
        const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
        double_[(lead << 8) | trail] = convert(pair);
      }
    }
  }

  char16_t lookup(std::uint16_t code) const {
    return code < 0x100 ? single_[code] : double_[code];
  }

 private:
  static char16_t convert(const std::string& bytes) {
    const auto utf8 = text::cp932ToUtf8Strict(bytes);
    return utf8 ? singleBmpCharacter(*utf8) : 0;
  }

  std::array<char16_t, 0x100> single_{};
  std::array<char16_t, 0x10000> double_{};
};

const UnicodeTable& table() {
  static const auto instance = std::make_unique<UnicodeTable>();
  return *instance;
}

}  // namespace

char16_t cp932ToUnicode(std::uint16_t code) { return table().lookup(code); }

void appendCells(std::string_view bytes, std::size_t firstColumn,
                 std::size_t stopColumn, std::vector<ScreenCell>& out) {
  const UnicodeTable& codes = table();
  std::size_t column = firstColumn;
  for (std::size_t i = 0; i < bytes.size() && column < stopColumn;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    ScreenCell cell;
    cell.column = static_cast<std::uint32_t>(column);
    if (text::isLeadByte(b) && i + 1 < bytes.size()) {
      // A lead byte always takes the next byte, as the core's column count
      // does, so an invalid pair still fills two columns.
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      cell.columns = 2;
      cell.ch = codes.lookup(static_cast<std::uint16_t>((b << 8) | trail));
      cell.replaced = cell.ch == 0;
      i += 2;
    } else {
      cell.columns = 1;
      if (b < 0x20 || b == 0x7F) {
        cell.ch = u' ';
      } else {
        cell.ch = codes.lookup(b);
        cell.replaced = cell.ch == 0;
      }
      i += 1;
    }
    column += cell.columns;
    out.push_back(cell);
  }
}

}  // namespace mzrw::view
