/*
 * Builds lookup tables between Unicode and CP932 by running the possible CP932 codes through
 * iconv, and tells which characters take two columns. The constructor first decodes the codes,
 * marking the assigned double-byte ones and collecting their characters, then encodes those
 * characters again to learn the code the converter prefers. After that the single shared table is
 * only read. The width test is separate and searches a constant list of ranges.
 */
#include "text/cp932_table.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <vector>

#include "text/sjis.h"

namespace mzrw::text {

namespace {

constexpr std::size_t kCodes = 0x10000;

// One character through an open converter; the output bytes, or none.
std::size_t convertOne(iconv_t cd, const char* in, std::size_t inLength,
                       char* out, std::size_t outLength) {
  // The converter is shared by all calls of a pass, so state left by an earlier or failed
  // conversion must be cleared first.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* from = const_cast<char*>(in);
  char* to = out;
  std::size_t inLeft = inLength;
  std::size_t outLeft = outLength;
  // Input left over counts as failure too, so a nonzero result means that the whole input was
  // converted.
  if (iconv(cd, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0)
    return 0;
  return outLength - outLeft;
}

char32_t readUcs4(const unsigned char* b) {
  return (char32_t{b[0]} << 24) | (char32_t{b[1]} << 16) | (char32_t{b[2]} << 8) |
         char32_t{b[3]};
}

}  // namespace

Cp932Table::Cp932Table()
    : toCp932_(new std::uint16_t[kCodes]), assigned_(new std::uint8_t[kCodes / 8]()) {
  // The bitmap is zeroed by the () in its allocation, but "no code" here is 0xFFFF and needs an
  // explicit fill, because 0 is the code of U+0000.
  std::fill_n(toCp932_.get(), kCodes, kNone);
  iconv_t decode = iconv_open("UCS-4BE", "CP932");
  iconv_t encode = iconv_open("CP932", "UCS-4BE");
  // Without both converters the table knows ASCII alone: fromUnicode gives kNone for the rest, and
  // assigned is false for all codes. One of the two may have opened, so each handle is tested
  // before it is closed.
  if (decode == reinterpret_cast<iconv_t>(-1) || encode == reinterpret_cast<iconv_t>(-1)) {
    if (decode != reinterpret_cast<iconv_t>(-1)) iconv_close(decode);
    if (encode != reinterpret_cast<iconv_t>(-1)) iconv_close(encode);
    for (char32_t c = 0; c < 0x80; ++c) toCp932_[c] = static_cast<std::uint16_t>(c);
    return;
  }
  // Every code CP932 decodes, then each character's code as the converter
  // writes it back (the NEC and IBM duplicates fold to one code).
  std::vector<char32_t> seen;
  std::array<unsigned char, 8> ucs{};
  auto collect = [&](const char* bytes, std::size_t length, std::uint16_t code) {
    const std::size_t got =
        convertOne(decode, bytes, length, reinterpret_cast<char*>(ucs.data()), ucs.size());
    // One UCS-4 character is four bytes. The buffer holds eight, so a code that gave two
    // characters would show as 8 and be passed over, like one that does not decode.
    if (got != 4) return;
    // One bit per code: 0x8341 is bit 1 of byte 0x1068. Single bytes are not recorded, as assigned
    // answers for double-byte codes.
    if (length == 2) assigned_[code >> 3] |= static_cast<std::uint8_t>(1u << (code & 7));
    const char32_t u = readUcs4(ucs.data());
    // toCp932_ has 0x10000 entries, so a larger character must not become an index. It also lets
    // the encoding step below set the two upper bytes to zero.
    if (u < kCodes) seen.push_back(u);
  };
  for (unsigned b = 0; b < 0x100; ++b) {
    if (isLeadByte(static_cast<unsigned char>(b))) continue;
    const char one = static_cast<char>(b);
    collect(&one, 1, static_cast<std::uint16_t>(b));
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!isTrailByte(static_cast<unsigned char>(trail))) continue;
      const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      collect(two, 2, static_cast<std::uint16_t>(lead << 8 | trail));
    }
  }
  for (char32_t u : seen) {
    // Several codes can decode to one character; once its entry is filled, the repeats need no
    // second conversion.
    if (toCp932_[u] != kNone) continue;
    const unsigned char in[4] = {0, 0, static_cast<unsigned char>(u >> 8),
                                 static_cast<unsigned char>(u)};
    char out[4];
    const std::size_t got = convertOne(encode, reinterpret_cast<const char*>(in), 4, out, 4);
    // A single-byte code is stored below 0x100, which is how readers of the table tell one output
    // byte from two. If encoding fails, the entry stays kNone.
    if (got == 1) toCp932_[u] = static_cast<unsigned char>(out[0]);
    if (got == 2)
      toCp932_[u] = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                               static_cast<unsigned char>(out[1]));
  }
  iconv_close(decode);
  iconv_close(encode);
}

const Cp932Table& Cp932Table::get() {
  // The language runs this initialisation once even when several threads arrive together; the
  // others wait for it to finish.
  static const Cp932Table table;
  return table;
}

bool isWideCharacter(char32_t c) {
  // East Asian Width W and F (Unicode 15), the ranges that hold characters.
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
      {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
      {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
      {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
      {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
      {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
      {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
      {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
      {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
      {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
      {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
      {0x17000, 0x18CD5}, {0x1AFF0, 0x1B2FB}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
      {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F265}, {0x1F300, 0x1F320},
      {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
      {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
      {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E},
      {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
      {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
      {0x1F6D5, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7F0},
      {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
      {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  if (c < 0x1100) return false;
  const Range* end = std::end(kWide);
  // Finds the first range that starts after `c`, so the one before it is the only range that can
  // hold `c`. This needs kWide sorted and without overlaps. U+3042 lands in 3041 to 33FF and is
  // wide; U+303F falls after 303E and is not.
  const Range* r = std::upper_bound(std::begin(kWide), end, c,
                                    [](char32_t v, const Range& x) { return v < x.first; });
  return r != std::begin(kWide) && c <= (r - 1)->last;
}

}  // namespace mzrw::text
