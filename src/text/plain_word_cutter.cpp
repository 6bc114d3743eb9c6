#include "text/plain_word_cutter.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "text/sjis.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MZRW_WORDS_AVX2 1
#endif

namespace mzrw::text {

namespace {

enum ByteClass : unsigned char {
  kSeparator = 1,
  kLead = 2,
  kLetter = 4,
  kDigit = 8,
  kUpper = 16,
  kQuote = 32,
  kLineFeed = 64,
  kNul = 128,
};

struct ByteClasses {
  unsigned char of[256];
  constexpr ByteClasses() : of() {
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<unsigned char>(b);
      unsigned char k = 0;
      if (isWhiteSpace(c) || isAsciiPunct(c)) k |= kSeparator;
      if (isLeadByte(c)) k |= kLead;
      if (isAsciiLetter(c)) k |= kLetter;
      if (isAsciiDigit(c)) k |= kDigit;
      if (c >= 'A' && c <= 'Z') k |= kUpper;
      if (c == '\'') k |= kQuote;
      if (c == '\n') k |= kLineFeed;
      if (c == 0) k |= kNul;
      of[b] = k;
    }
  }
};
constexpr ByteClasses kClasses;

// One bit per byte of a 64-byte step.
struct Masks {
  std::uint64_t separator = 0;
  std::uint64_t lead = 0;
  std::uint64_t letter = 0;
  std::uint64_t digit = 0;
  std::uint64_t upper = 0;
  std::uint64_t quote = 0;
  std::uint64_t lineFeed = 0;
  std::uint64_t nul = 0;
};

constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;
constexpr std::uint64_t kOddBits = ~kEvenBits;

// What the byte before the next one left behind.
struct Carry {
  bool trail = false;   // the next byte is the second of a double-byte character
  bool word = false;    // the byte before was part of a word
  bool lineFeed = false;
  bool letter = false;  // the byte before was a letter standing alone
  bool digit = false;
  bool skipping = false;  // after a NUL, up to the piece's end
};

// Portable classification, a byte at a time through the table.
struct PortableBytes {
  static void classify(const unsigned char* p, Masks& m) {
    for (unsigned i = 0; i < 64; ++i) {
      const std::uint64_t k = kClasses.of[p[i]];
      const std::uint64_t bit = std::uint64_t{1} << i;
      m.separator |= (k & kSeparator) != 0 ? bit : 0;
      m.lead |= (k & kLead) != 0 ? bit : 0;
      m.letter |= (k & kLetter) != 0 ? bit : 0;
      m.digit |= (k & kDigit) != 0 ? bit : 0;
      m.upper |= (k & kUpper) != 0 ? bit : 0;
      m.quote |= (k & kQuote) != 0 ? bit : 0;
      m.lineFeed |= (k & kLineFeed) != 0 ? bit : 0;
      m.nul |= (k & kNul) != 0 ? bit : 0;
    }
  }
  static void fold(const unsigned char* p, char* out, std::uint64_t upper) {
    std::memcpy(out, p, 64);
    for (; upper != 0; upper &= upper - 1) out[__builtin_ctzll(upper)] += 'a' - 'A';
  }
};

#ifdef MZRW_WORDS_AVX2
// In [lo, hi], by one signed comparison after moving lo to -128.
__attribute__((target("avx2"))) inline __m256i inRange(__m256i x, unsigned char lo,
                                                       unsigned char hi) {
  const __m256i moved = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80 - lo)));
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0x80 + (hi - lo) + 1)), moved);
}

__attribute__((target("avx2"))) inline std::uint64_t bitsOf(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
}

struct Avx2Bytes {
  struct Half {
    __m256i separator, lead, letter, digit, upper, quote, lineFeed, nul;
  };
  __attribute__((target("avx2"))) static inline Half half(__m256i x) {
    Half h;
    h.letter = inRange(_mm256_or_si256(x, _mm256_set1_epi8(0x20)), 'a', 'z');
    h.digit = inRange(x, '0', '9');
    h.upper = inRange(x, 'A', 'Z');
    const __m256i printable = _mm256_andnot_si256(_mm256_or_si256(h.letter, h.digit),
                                                  inRange(x, 0x20, 0x7E));
    h.separator = _mm256_or_si256(inRange(x, 0x09, 0x0D), printable);
    h.lead = _mm256_or_si256(inRange(x, 0x81, 0x9F), inRange(x, 0xE0, 0xFC));
    h.quote = _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\''));
    h.lineFeed = _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n'));
    h.nul = _mm256_cmpeq_epi8(x, _mm256_setzero_si256());
    return h;
  }
  __attribute__((target("avx2"))) static inline void classify(
      const unsigned char* p, Masks& m) {
    const Half a = half(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    const Half b = half(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
    m.separator = bitsOf(a.separator, b.separator);
    m.lead = bitsOf(a.lead, b.lead);
    m.letter = bitsOf(a.letter, b.letter);
    m.digit = bitsOf(a.digit, b.digit);
    m.upper = bitsOf(a.upper, b.upper);
    m.quote = bitsOf(a.quote, b.quote);
    m.lineFeed = bitsOf(a.lineFeed, b.lineFeed);
    m.nul = bitsOf(a.nul, b.nul);
  }
  // 32 bits to 32 bytes of 0xFF or 0.
  __attribute__((target("avx2"))) static inline __m256i spread(std::uint32_t bits) {
    const __m256i bytes = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_setr_epi64x(0, 0x0101010101010101ll, 0x0202020202020202ll, 0x0303030303030303ll));
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, select), select);
  }
  __attribute__((target("avx2"))) static inline void fold(const unsigned char* p,
                                                                        char* out,
                                                                        std::uint64_t upper) {
    const __m256i lower = _mm256_set1_epi8('a' - 'A');
    for (int h = 0; h < 2; ++h) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * h));
      const __m256i add = _mm256_and_si256(spread(static_cast<std::uint32_t>(upper >> (32 * h))), lower);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * h), _mm256_add_epi8(x, add));
    }
  }
};
#endif

// The word positions being collected.
struct Out {
  std::uint32_t* begins;
  std::uint32_t* ends;
  std::size_t opened = 0;  // begins written
  std::size_t closed = 0;  // ends written
};

[[gnu::always_inline]] inline void spill(std::uint32_t* out, std::size_t& n, std::uint64_t bits,
                                         std::uint32_t base) {
  for (; bits != 0; bits &= bits - 1) out[n++] = base + static_cast<std::uint32_t>(__builtin_ctzll(bits));
}

// The tokenizer's rule for the bytes [from, to) of `p`, one at a time, for the
// steps that hold a NUL or a piece cut by its length. `limit` is where the
// current piece would be cut for its length; `size` is the text's end.
void cutBytes(const unsigned char* p, std::size_t from, std::size_t to, std::size_t size,
              std::size_t pieceBytes, std::size_t& pieceStart, Carry& c, char* folded, Out& out) {
  for (std::size_t i = from; i < to; ++i) {
    if (i - pieceStart == pieceBytes) {
      // A piece cut for its length: the word before it ends there, and a
      // lead byte at its end has no second byte.
      if (c.word) out.ends[out.closed++] = static_cast<std::uint32_t>(i);
      c = Carry{};
      pieceStart = i;
    }
    const unsigned char byte = p[i];
    const unsigned char k = kClasses.of[byte];
    if (c.skipping) {
      if ((k & kLineFeed) != 0) {
        c.skipping = false;
        pieceStart = i + 1;
      }
      continue;
    }
    if ((k & kNul) != 0) {
      if (c.word) out.ends[out.closed++] = static_cast<std::uint32_t>(i);
      c = Carry{};
      c.skipping = true;
      continue;
    }
    bool inWord;
    bool trail = false;
    if (c.trail) {
      inWord = true;
      trail = true;
      c.trail = false;
    } else if ((k & kLead) != 0) {
      inWord = true;
      c.trail = true;
    } else if ((k & kSeparator) != 0) {
      unsigned char next = 0;
      if (i + 1 < size && i + 1 - pieceStart < pieceBytes) next = kClasses.of[p[i + 1]];
      inWord = (k & kLineFeed) == 0 &&
               (((k & kQuote) != 0 && c.letter && (next & kLetter) != 0) ||
                (c.digit && (next & kDigit) != 0));
    } else {
      inWord = true;
    }
    if (c.word && (!inWord || c.lineFeed)) out.ends[out.closed++] = static_cast<std::uint32_t>(i);
    if (inWord && (!c.word || c.lineFeed)) out.begins[out.opened++] = static_cast<std::uint32_t>(i);
    if (folded != nullptr)
      folded[i] = static_cast<char>(!trail && (k & kUpper) != 0 ? byte + ('a' - 'A') : byte);
    c.word = inWord;
    c.lineFeed = (k & kLineFeed) != 0;
    c.letter = !trail && (k & kLetter) != 0;
    c.digit = !trail && (k & kDigit) != 0;
    if (c.lineFeed) pieceStart = i + 1;
  }
}

template <typename Bytes>
[[gnu::always_inline]] inline std::size_t cutWith(std::string_view text, std::size_t pieceBytes,
                                                  char* folded, std::uint32_t* begins,
                                                  std::uint32_t* ends) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  Out out{begins, ends};
  Carry c;
  std::size_t pieceStart = 0;
  std::size_t i = 0;
  alignas(64) unsigned char padded[64];
  alignas(64) char foldedTail[64];
  while (i < n) {
    if (c.skipping) {
      // Nothing of a piece counts after its NUL: on to its end.
      if (i - pieceStart == pieceBytes) {
        c = Carry{};
        pieceStart = i;
        continue;
      }
      const std::size_t limit = std::min(n, pieceStart + pieceBytes);
      const void* lf = std::memchr(p + i, '\n', limit - i);
      if (lf == nullptr) {
        i = limit;
        continue;
      }
      i = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - p) + 1;
      pieceStart = i;
      c = Carry{};
      continue;
    }
    const std::size_t length = std::min<std::size_t>(64, n - i);
    const unsigned char* step = p + i;
    if (length < 64) {
      // Blanks after the end: no word, and no letter or digit to join.
      std::memset(padded, ' ', sizeof padded);
      std::memcpy(padded, step, length);
      step = padded;
    }
    Masks m;
    Bytes::classify(step, m);
    // A NUL, or a piece that may be cut for its length inside these bytes
    // or right after them: byte by byte.
    if (m.nul != 0 || i + 64 >= pieceStart + pieceBytes) {
      const std::size_t to = i + length;
      cutBytes(p, i, to, n, pieceBytes, pieceStart, c, folded, out);
      i = to;
      continue;
    }
    const std::uint64_t valid = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
    // Lead bytes: in a run of bytes that may lead, the first leads and the
    // next is its second byte, and so on; the carries of adding each run's
    // first bit mark the runs that start on an even bit.
    const std::uint64_t lead = m.lead & ~std::uint64_t{c.trail};
    const std::uint64_t starts = lead & ~(lead << 1);
    const std::uint64_t evenRuns = lead & ~(lead + (starts & kEvenBits));
    const std::uint64_t leads = (evenRuns & kEvenBits) | (lead & ~evenRuns & kOddBits);
    const std::uint64_t trails = (leads << 1) | std::uint64_t{c.trail};
    const std::uint64_t separator = m.separator & ~trails;
    // Any byte after a lead byte is its second one, even a letter or digit.
    const std::uint64_t single = m.letter & ~trails;
    const std::uint64_t digit = m.digit & ~trails;
    // A separator between letters (an apostrophe) or digits stays in the
    // word; a line feed ends its piece and never joins.
    unsigned char after = 0;
    if (i + 64 < n) after = kClasses.of[p[i + 64]];
    const std::uint64_t letterBefore = (single << 1) | std::uint64_t{c.letter};
    const std::uint64_t digitBefore = (digit << 1) | std::uint64_t{c.digit};
    const std::uint64_t letterAfter = (m.letter >> 1) | (std::uint64_t{(after & kLetter) != 0} << 63);
    const std::uint64_t digitAfter = (m.digit >> 1) | (std::uint64_t{(after & kDigit) != 0} << 63);
    const std::uint64_t joined = separator & ~m.lineFeed &
                                 ((m.quote & letterBefore & letterAfter) | (digitBefore & digitAfter));
    const std::uint64_t word = (~separator | joined) & valid;
    const std::uint64_t wordBefore = (word << 1) | std::uint64_t{c.word};
    const std::uint64_t lineFeedBefore = (m.lineFeed << 1) | std::uint64_t{c.lineFeed};
    const auto base = static_cast<std::uint32_t>(i);
    // An end at the same place as a begin is the earlier word's.
    spill(out.ends, out.closed, wordBefore & (~word | lineFeedBefore), base);
    spill(out.begins, out.opened, word & (~wordBefore | lineFeedBefore), base);
    if (folded != nullptr) {
      const std::uint64_t upper = m.upper & ~trails & valid;
      if (length == 64) {
        Bytes::fold(step, folded + i, upper);
      } else {
        Bytes::fold(step, foldedTail, upper);
        std::memcpy(folded + i, foldedTail, length);
      }
    }
    c.trail = (leads >> 63) != 0;
    c.word = (word >> 63) != 0;
    c.lineFeed = (m.lineFeed >> 63) != 0;
    c.letter = (single >> 63) != 0;
    c.digit = (digit >> 63) != 0;
    if (m.lineFeed != 0) pieceStart = i + 64 - static_cast<std::size_t>(__builtin_clzll(m.lineFeed));
    i += length;
  }
  if (out.opened > out.closed) out.ends[out.closed++] = static_cast<std::uint32_t>(n);
  assert(out.opened == out.closed);
  return out.closed;
}

#ifdef MZRW_WORDS_AVX2
__attribute__((target("avx2"), flatten)) std::size_t cutAvx2(std::string_view text, std::size_t pieceBytes,
                                                    char* folded, std::uint32_t* begins,
                                                    std::uint32_t* ends) {
  return cutWith<Avx2Bytes>(text, pieceBytes, folded, begins, ends);
}

bool haveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

}  // namespace

std::size_t wholePiecesEnd(std::string_view text, std::size_t pieceBytes) {
  const void* lf = ::memrchr(text.data(), '\n', text.size());
  const std::size_t from =
      lf == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
  return from + (text.size() - from) / pieceBytes * pieceBytes;
}

PlainWordCutter::PlainWordCutter(std::size_t pieceBytes) : pieceBytes_(pieceBytes) {
  assert(pieceBytes > 0);
}

void PlainWordCutter::reserve(std::size_t textBytes) {
  assert(textBytes < UINT32_MAX);
  // Every word holds a byte at least.
  if (textBytes + 1 <= capacity_) return;
  capacity_ = textBytes + 1;
  begins_.reset(new std::uint32_t[capacity_]);
  ends_.reset(new std::uint32_t[capacity_]);
}

void PlainWordCutter::cut(std::string_view text, char* folded) {
#ifdef MZRW_WORDS_AVX2
  if (haveAvx2()) {
    reserve(text.size());
    count_ = cutAvx2(text, pieceBytes_, folded, begins_.get(), ends_.get());
    return;
  }
#endif
  cutPortable(text, folded);
}

void PlainWordCutter::cutPortable(std::string_view text, char* folded) {
  reserve(text.size());
  count_ = cutWith<PortableBytes>(text, pieceBytes_, folded, begins_.get(), ends_.get());
}

}  // namespace mzrw::text
