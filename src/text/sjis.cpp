#include "text/sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mzrw::text {

namespace {

unsigned char byteAt(const char* data, std::size_t i) {
  return static_cast<unsigned char>(data[i]);
}

// Width of the character at `i` in a walk over data[0, length): a lead byte
// pairs with the next byte unless the text ends there (a NUL ends it too).
std::size_t charWidth(const char* data, std::size_t i, std::size_t length) {
  if (!isLeadByte(byteAt(data, i))) return 1;
  if (i + 1 >= length || data[i + 1] == '\0') return 1;
  return 2;
}

}  // namespace

bool IsDoubleByteStart(std::string_view text, long offset) {
  if (offset < 0) return false;
  const auto target = static_cast<std::size_t>(offset);
  if (target >= text.size()) return false;
  std::size_t i = 0;
  while (i < target) i += charWidth(text.data(), i, text.size());
  return i == target && isLeadByte(static_cast<unsigned char>(text[target]));
}

bool IsCharBoundary(std::string_view text, std::size_t offset) {
  return CharBoundaries(text).at(offset);
}

bool CharBoundaries::at(std::size_t offset) {
  if (offset > text_.size()) return false;
  // A walk always ends at the end, and a lead byte before a zero byte stands
  // alone, so a zero byte always begins a character.
  if (offset == text_.size() || text_[offset] == '\0') {
    known_ = offset;
    return true;
  }
  // The byte before a run of lead bytes ends a character however the walk
  // met it (alone, or as a second byte), so the run begins on a boundary and
  // pairs off from there; so does a run that reaches a known boundary.
  const std::size_t floor = known_ <= offset ? known_ : 0;
  std::size_t start = offset;
  while (start > floor && isLeadByte(byteAt(text_.data(), start - 1))) --start;
  const bool boundary = (offset - start) % 2 == 0;
  known_ = boundary ? offset : offset - 1;
  return boundary;
}

DoubleByteStarts IsDoubleByteStartPair(std::string_view text, long offset) {
  DoubleByteStarts starts;
  if (offset <= 0) {
    starts.at = IsDoubleByteStart(text, offset);
    return starts;
  }
  const auto before = static_cast<std::size_t>(offset - 1);
  if (before >= text.size()) return starts;
  const char* const data = text.data();
  // Whether `before` begins a character, from the run of lead bytes just
  // before it rather than by a walk from the start: the byte before such a
  // run ends a character however a walk met it, so the run pairs off from
  // its start. (A zero byte at `before` that a lone lead byte precedes
  // reads as a second byte here; as it is no lead byte, the answer is the
  // same.)
  std::size_t start = before;
  while (start > 0 && isLeadByte(byteAt(data, start - 1))) --start;
  std::size_t i = before + 1;  // where the character holding `before` ends
  if ((before - start) % 2 == 0) {
    starts.before = isLeadByte(byteAt(data, before));
    i = before + charWidth(data, before, text.size());
  }
  const auto target = static_cast<std::size_t>(offset);
  starts.at = i == target && target < text.size() && isLeadByte(byteAt(data, target));
  return starts;
}

std::string StripLeadingBlanks(std::string_view src) {
  std::size_t i = 0;
  while (i < src.size()) {
    if (src[i] == ' ') {
      ++i;
      continue;
    }
    if (src[i] == '\x81' && i + 1 < src.size() && src[i + 1] == '\x40') {
      i += 2;
      continue;
    }
    break;
  }
  return std::string(src.substr(i));
}

std::string CollapseBlanks(std::string_view src) {
  std::string out;
  out.reserve(src.size());
  bool inRun = false;
  for (char c : src) {
    const bool white = isWhiteSpace(static_cast<unsigned char>(c));
    if (!(white && inRun)) out.push_back(c);
    inRun = white;
  }
  return out;
}

void FoldCase(char* data, std::size_t length) {
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = byteAt(data, i);
    const std::size_t width = charWidth(data, i, length);
    if (width == 2) {
      const unsigned char second = byteAt(data, i + 1);
      if (c == 0x82 && second >= 0x60 && second <= 0x79)
        data[i + 1] = static_cast<char>(second + 0x21);
    } else if (c >= 'A' && c <= 'Z') {
      data[i] = static_cast<char>(c + ('a' - 'A'));
    }
    i += width;
  }
}

void FoldCase(std::string& text) { FoldCase(text.data(), text.size()); }

void FoldAsciiLetters(std::string& text) {
  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = byteAt(text.data(), i);
    const std::size_t width = charWidth(text.data(), i, length);
    if (width == 1 && c >= 'A' && c <= 'Z')
      text[i] = static_cast<char>(c + ('a' - 'A'));
    i += width;
  }
}

void UpperAsciiLetters(std::string& text) {
  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length;) {
    const unsigned char c = byteAt(text.data(), i);
    const std::size_t width = charWidth(text.data(), i, length);
    if (width == 1 && c >= 'a' && c <= 'z')
      text[i] = static_cast<char>(c - ('a' - 'A'));
    i += width;
  }
}

void UpperFullWidthLetters(std::string& text) {
  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length;) {
    const std::size_t width = charWidth(text.data(), i, length);
    if (width == 2 && byteAt(text.data(), i) == 0x82) {
      const unsigned char second = byteAt(text.data(), i + 1);
      if (second >= 0x81 && second <= 0x9A)
        text[i + 1] = static_cast<char>(second - 0x21);
    }
    i += width;
  }
}

void MaskControlBytes(std::string& text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
}

namespace {

// The first i in [from, end) where x and y differ, `end` when none does;
// eight bytes at a time.
std::size_t firstDifference(const unsigned char* x, const unsigned char* y,
                            std::size_t from, std::size_t end) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= end; i += 8) {
      std::uint64_t wx = 0;
      std::uint64_t wy = 0;
      std::memcpy(&wx, x + i, 8);
      std::memcpy(&wy, y + i, 8);
      if (wx != wy) return i + static_cast<std::size_t>(std::countr_zero(wx ^ wy)) / 8;
    }
  }
  while (i < end && x[i] == y[i]) ++i;
  return i;
}

unsigned char foldedAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

}  // namespace

int CompareFoldedAscii(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  const auto* x = reinterpret_cast<const unsigned char*>(a.data());
  const auto* y = reinterpret_cast<const unsigned char*>(b.data());
  // Equal bytes stay equal when folded, so only the bytes where the texts
  // differ are looked at. The bytes before such a place are the same in
  // both, so both walks agree on whether it begins a character: the byte
  // before a run of lead bytes ends a character, and the run pairs off from
  // there (or from a place known to begin one).
  std::size_t known = 0;  // begins a character
  std::size_t i = 0;
  while ((i = firstDifference(x, y, i, common)) < common) {
    std::size_t run = i;
    while (run > known && isLeadByte(x[run - 1])) --run;
    if ((i - run) % 2 == 1) return x[i] < y[i] ? -1 : 1;  // a second byte
    const unsigned char fx = foldedAscii(x[i]);
    const unsigned char fy = foldedAscii(y[i]);
    if (fx != fy) return fx < fy ? -1 : 1;
    known = ++i;  // the same letter in two cases: one byte, one character
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void ReverseText(char* data, std::size_t length) {
  // Swapping the bytes of every double-byte character first lets one reversal
  // of the whole buffer restore their order.
  std::size_t i = 0;
  while (i < length) {
    if (isLeadByte(byteAt(data, i)) && i + 1 < length &&
        isTrailByte(byteAt(data, i + 1))) {
      std::swap(data[i], data[i + 1]);
      i += 2;
      continue;
    }
    ++i;
  }
  std::reverse(data, data + length);
}

void ReverseText(std::string& text) { ReverseText(text.data(), text.size()); }

std::size_t FindSubstring(std::string_view text, std::string_view key) {
  if (key.empty()) return 0;
  if (key.size() > text.size()) return npos;
  // Most texts are single lines: there, scanning for the first byte beats
  // memmem, whose set-up costs more than the search itself.
  if (text.size() < 512) {
    const char* p = text.data();
#ifdef __SSE2__
    // Sixteen places at a time, by the key's first and last bytes together:
    // the first byte alone is a poor filter for Japanese keys, whose lead
    // bytes (0x82, 0x83) begin most characters of the text.
    const std::size_t m = key.size();
    if (m >= 2) {
      const __m128i first = _mm_set1_epi8(key.front());
      const __m128i last = _mm_set1_epi8(key.back());
      const char* const stop = text.data() + text.size() - (m - 1);
      for (; stop - p >= 16; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m - 1));
        auto both = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (both != 0) {
          const int k = __builtin_ctz(both);
          if (std::memcmp(p + k + 1, key.data() + 1, m - 1) == 0)
            return static_cast<std::size_t>(p + k - text.data());
          both &= both - 1;
        }
      }
    }
#endif
    const char* last = text.data() + (text.size() - key.size());
    while (p <= last) {
      p = static_cast<const char*>(
          std::memchr(p, key[0], static_cast<std::size_t>(last - p) + 1));
      if (p == nullptr) return npos;
      if (std::memcmp(p + 1, key.data() + 1, key.size() - 1) == 0)
        return static_cast<std::size_t>(p - text.data());
      ++p;
    }
    return npos;
  }
  const void* hit = memmem(text.data(), text.size(), key.data(), key.size());
  if (hit == nullptr) return npos;
  return static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

std::size_t FindCharSubstring(std::string_view text, std::string_view key) {
  if (key.empty()) return 0;
  // A key whose last byte is a lone lead byte ends inside a double-byte
  // character of the text unless the text ends with it too.
  std::size_t k = 0;
  std::size_t lastWidth = 0;
  while (k < key.size()) {
    lastWidth = charWidth(key.data(), k, key.size());
    k += lastWidth;
  }
  const bool endsWithLoneLead =
      lastWidth == 1 && isLeadByte(static_cast<unsigned char>(key.back()));

  // `boundary` only moves forward, so the walk over the text is done once
  // however many byte-wise candidates are rejected.
  std::size_t boundary = 0;
  std::size_t from = 0;
  while (from + key.size() <= text.size()) {
    const std::size_t rel = FindSubstring(text.substr(from), key);
    if (rel == npos) return npos;
    const std::size_t candidate = from + rel;
    while (boundary < candidate)
      boundary += charWidth(text.data(), boundary, text.size());
    const bool endsOnBoundary = !endsWithLoneLead ||
                                candidate + key.size() == text.size() ||
                                text[candidate + key.size()] == '\0';
    if (boundary == candidate && endsOnBoundary) return candidate;
    from = candidate + 1;
  }
  return npos;
}

}  // namespace mzrw::text
