/*
 * Turns UTF-8, UTF-16 or EUC-JP input into CP932 block by block. decode picks the routine for the
 * encoding, which reports how many bytes it used; an unfinished character at the end of a block is
 * left for the next call unless the block is final. Characters without a CP932 code go through
 * replacement marks and are counted as replaced, while malformed bytes go through putInvalid.
 * Blocks must be decoded in file order, because the offset and line of the first invalid byte rest
 * on totals carried between calls.
 */
#include "text/input_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "text/cp932_table.h"

namespace mzrw::text {

namespace {

// Copies the run of ASCII bytes at in[0, n) to `out` (which may alias it)
// and returns its length.
std::size_t copyAscii(const unsigned char* in, std::size_t n, char* out) {
  std::size_t i = 0;
  while (i + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, in + i, 8);
    if (word & 0x8080808080808080ull) break;
    i += 8;
  }
  while (i < n && in[i] < 0x80) ++i;
  // The buffers may overlap once earlier characters have shrunk, hence memmove; when both pointers
  // are equal the bytes are already in place.
  if (i > 0 && reinterpret_cast<const void*>(out) != in) std::memmove(out, in, i);
  return i;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// A JIS X 0212 character (EUC-JP 0x8F b1 b2) through glibc's converter;
// 0 when it has no Unicode form.
char32_t decodeJisX0212(unsigned char b1, unsigned char b2) {
  struct Converter {
    iconv_t cd = iconv_open("UCS-4BE", "EUC-JP-MS");
    ~Converter() {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
  };
  // Opening a converter is costly, so each thread keeps one until it ends. If it could not be
  // opened, every call returns 0 and the caller writes a replacement.
  thread_local Converter converter;
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[3] = {static_cast<char>(0x8F), static_cast<char>(b1), static_cast<char>(b2)};
  unsigned char out[8];
  char* from = in;
  char* to = reinterpret_cast<char*>(out);
  std::size_t inLeft = 3;
  std::size_t outLeft = sizeof out;
  iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
  // The result must be exactly one UCS-4 character; anything else is treated as having no Unicode
  // form.
  if (iconv(converter.cd, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) ||
      sizeof out - outLeft != 4)
    return 0;
  return (char32_t{out[0]} << 24) | (char32_t{out[1]} << 16) | (char32_t{out[2]} << 8) |
         char32_t{out[3]};
}

}  // namespace

InputDecoder::InputDecoder(FileEncoding encoding, std::uint64_t startOffset)
    : table_(Cp932Table::get()), encoding_(encoding), offset_(startOffset) {
  assert(encoding != FileEncoding::Cp932);
}

// The caller must put the bytes beyond `consumed` in front of the next block. Output never gets
// ahead of the input read, since each step writes no more bytes than it uses, so `out` may be `in`
// itself. With `final` set, all input is used.
std::size_t InputDecoder::decode(const char* in, std::size_t n, char* out, bool final,
                                 std::size_t* consumed) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  std::size_t used = 0;
  std::size_t written = 0;
  switch (encoding_) {
    case FileEncoding::Utf8:
      written = decodeUtf8(bytes, n, out, final, &used);
      break;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
      written = decodeUtf16(bytes, n, out, final, &used);
      break;
    case FileEncoding::EucJp:
      written = decodeEucJp(bytes, n, out, final, &used);
      break;
    case FileEncoding::Cp932:
      // The constructor asserts against this encoding; where asserts are compiled out, the bytes
      // pass through unchanged.
      used = n;
      if (out != in) std::memmove(out, in, n);
      written = n;
      break;
  }
  assert(used <= n && written <= used);
  // Up to three bytes can stay behind, such as a four-byte UTF-8 sequence that lacks its last
  // byte.
  assert(final ? used == n : n - used <= kMaxCarry);
  // Lines are counted just until the first invalid byte, the one place whose line is recorded.
  // Counting in the output works for all encodings, because a CP932 trail byte is never a newline.
  if (counts_.invalid == 0) linesBefore_ += static_cast<std::uint64_t>(std::count(out, out + written, '\n'));
  // Must follow the decoding, as putInvalid adds a position within the block to the offset of the
  // block's start.
  offset_ += used;
  *consumed = used;
  return written;
}

std::size_t InputDecoder::put(char32_t code, char* out) {
  const std::uint16_t cp = table_.fromUnicode(code);
  if (cp != Cp932Table::kNone) {
    if (cp < 0x100) {
      out[0] = static_cast<char>(cp);
      return 1;
    }
    out[0] = static_cast<char>(cp >> 8);
    out[1] = static_cast<char>(cp & 0xFF);
    return 2;
  }
  ++counts_.replaced;
  // The mark takes as many columns as the character it replaces, so text set in columns keeps its
  // alignment.
  if (isWideCharacter(code)) {
    out[0] = kWideReplacement[0];
    out[1] = kWideReplacement[1];
    return 2;
  }
  out[0] = kNarrowReplacement;
  return 1;
}

std::size_t InputDecoder::putInvalid(std::size_t at, char* outStart, char* out) {
  // Later invalid bytes just raise the count. With 10 newlines in earlier blocks and 2 written so
  // far in this one, the recorded line is 13. `outStart` must therefore be the start of this
  // block's output.
  if (counts_.invalid++ == 0) {
    counts_.firstInvalidOffset = offset_ + at;
    counts_.firstInvalidLine =
        linesBefore_ + static_cast<std::uint64_t>(std::count(outStart, out, '\n')) + 1;
  }
  out[0] = kNarrowReplacement;
  return 1;
}

std::size_t InputDecoder::decodeUtf8(const unsigned char* in, std::size_t n, char* out,
                                     bool final, std::size_t* consumed) {
  char* const start = out;
  std::size_t i = 0;
  while (i < n) {
    if (in[i] < 0x80) {
      const std::size_t run = copyAscii(in + i, n - i, out);
      i += run;
      out += run;
      continue;
    }
    const unsigned char b0 = in[i];
    // Most Japanese text is three-byte sequences away from the edge cases of
    // E0 and ED: decode them without the general walk.
    if (b0 >= 0xE1 && b0 <= 0xEF && b0 != 0xED && i + 2 < n && isContinuation(in[i + 1]) &&
        isContinuation(in[i + 2])) {
      // E3 81 82 gives 3000 + 40 + 2, which is U+3042.
      const char32_t code =
          (char32_t{b0 & 0x0Fu} << 12) | (char32_t{in[i + 1] & 0x3Fu} << 6) | (in[i + 2] & 0x3Fu);
      const std::uint16_t cp = table_.fromUnicode(code);
      i += 3;
      // Two-byte codes are written directly; put handles single-byte ones, such as half-width
      // katakana, and characters with no code.
      if (cp > 0xFF && cp != Cp932Table::kNone) {
        out[0] = static_cast<char>(cp >> 8);
        out[1] = static_cast<char>(cp & 0xFF);
        out += 2;
      } else {
        out += put(code, out);
      }
      continue;
    }
    std::size_t length;
    char32_t code;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      code = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      code = b0 & 0x0F;
      // A smaller second byte would spell a character that has a shorter form, which UTF-8
      // forbids.
      if (b0 == 0xE0) low = 0xA0;
      if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      code = b0 & 0x07;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    } else {
      // Bytes 80 to C1 and F5 to FF cannot start a sequence, so each is an error of its own.
      out += putInvalid(i, start, out);
      ++i;
      continue;
    }
    // The longest valid start of the sequence.
    std::size_t k = 1;
    while (k < length && i + k < n) {
      const unsigned char b = in[i + k];
      const bool ok = k == 1 ? (b >= low && b <= high) : isContinuation(b);
      if (!ok) break;
      code = (code << 6) | (b & 0x3F);
      ++k;
    }
    if (k == length) {
      out += put(code, out);
      i += length;
      continue;
    }
    if (i + k == n && !final) break;  // the rest is in the next block
    out += putInvalid(i, start, out);
    // The valid start counts as one error, and the byte that broke it is decoded afresh: F0 9F 41
    // gives one replacement and then "A".
    i += k;
  }
  *consumed = i;
  return static_cast<std::size_t>(out - start);
}

std::size_t InputDecoder::decodeUtf16(const unsigned char* in, std::size_t n, char* out,
                                      bool final, std::size_t* consumed) {
  char* const start = out;
  const bool little = encoding_ == FileEncoding::Utf16Le;
  auto unit = [&](std::size_t at) -> char32_t {
    return little ? (char32_t{in[at + 1]} << 8 | in[at]) : (char32_t{in[at]} << 8 | in[at + 1]);
  };
  std::size_t i = 0;
  while (i + 2 <= n) {
    const char32_t u = unit(i);
    if (u < 0xD800 || u > 0xDFFF) {
      out += put(u, out);
      i += 2;
      continue;
    }
    if (u <= 0xDBFF) {
      // The second half of the pair may be in the next block. In the final block there is none to
      // wait for, and the lone half becomes invalid below.
      if (i + 4 > n && !final) break;
      if (i + 4 <= n) {
        const char32_t v = unit(i + 2);
        if (v >= 0xDC00 && v <= 0xDFFF) {
          // D83D DE00 gives 10000 + F400 + 200, which is U+1F600. Such characters lie beyond the
          // table, so put writes a replacement.
          out += put(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00), out);
          i += 4;
          continue;
        }
      }
    }
    out += putInvalid(i, start, out);
    // Skips the lone surrogate alone, so that the unit after it is still decoded.
    i += 2;
  }
  if (i < n && final) {
    // An odd byte at the end of the file.
    out += putInvalid(i, start, out);
    i = n;
  }
  *consumed = i;
  return static_cast<std::size_t>(out - start);
}

std::size_t InputDecoder::decodeEucJp(const unsigned char* in, std::size_t n, char* out,
                                      bool final, std::size_t* consumed) {
  char* const start = out;
  const Cp932Table& table = Cp932Table::get();
  auto isEucByte = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b0 = in[i];
    if (b0 < 0x80) {
      const std::size_t run = copyAscii(in + i, n - i, out);
      i += run;
      out += run;
      continue;
    }
    const std::size_t length = b0 == 0x8F ? 3 : 2;
    const bool opens = b0 == 0x8E || b0 == 0x8F || isEucByte(b0);
    if (!opens) {
      out += putInvalid(i, start, out);
      ++i;
      continue;
    }
    // The lead byte alone decides how many bytes to wait for; they are checked once all are there.
    if (i + length > n && !final) break;
    if (b0 == 0x8E) {
      // Half-width katakana: one byte in CP932.
      if (i + 1 < n && in[i + 1] >= 0xA1 && in[i + 1] <= 0xDF) {
        *out++ = static_cast<char>(in[i + 1]);
        i += 2;
        continue;
      }
      out += putInvalid(i, start, out);
      // Drops just the lead byte. The next one may be a valid character or a newline, and skipping
      // it would lose text or a line.
      ++i;
      continue;
    }
    if (b0 == 0x8F) {
      if (i + 2 < n && isEucByte(in[i + 1]) && isEucByte(in[i + 2])) {
        const char32_t code = decodeJisX0212(in[i + 1], in[i + 2]);
        if (code != 0) {
          out += put(code, out);
        } else {
          // The bytes are well formed but have no Unicode form, so they count as replaced, not as
          // invalid.
          ++counts_.replaced;
          *out++ = kWideReplacement[0];
          *out++ = kWideReplacement[1];
        }
        i += 3;
        continue;
      }
      out += putInvalid(i, start, out);
      ++i;
      continue;
    }
    if (i + 1 >= n || !isEucByte(in[i + 1])) {
      out += putInvalid(i, start, out);
      ++i;
      continue;
    }
    // JIS X 0208 row and cell to Shift-JIS, the arithmetic both share; the
    // extension rows land on CP932's NEC and user-defined codes.
    const unsigned row = b0 - 0xA0u;
    const unsigned cell = in[i + 1] - 0xA0u;
    // Two rows share one lead byte. Row 62 gives 9F and row 63 gives E0, which jumps over A0 to
    // DF, where CP932 has its single-byte katakana.
    const unsigned lead = ((row - 1) >> 1) + (row <= 62 ? 0x81u : 0xC1u);
    unsigned trail;
    // Odd rows take the lower trail bytes and step over 7F: cell 63 gives 7E and cell 64 gives 80.
    // Even rows start at 9F. So A5 A2, row 5 cell 2, becomes 83 41, and A4 A2, row 4 cell 2,
    // becomes 82 A0.
    if (row & 1) {
      trail = cell + 0x3Fu + (cell >= 64 ? 1u : 0u);
    } else {
      trail = cell + 0x9Eu;
    }
    const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
    i += 2;
    // The arithmetic gives a code for any row and cell, even an empty one, so the table decides
    // whether it stands for a character.
    if (table.assigned(code)) {
      *out++ = static_cast<char>(lead);
      *out++ = static_cast<char>(trail);
      continue;
    }
    ++counts_.replaced;
    *out++ = kWideReplacement[0];
    *out++ = kWideReplacement[1];
  }
  *consumed = i;
  return static_cast<std::size_t>(out - start);
}

}  // namespace mzrw::text
