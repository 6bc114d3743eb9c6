#include "search/line_starts_back.h"

#include <cassert>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mzrw::search {

namespace {

// With `Record`, the line feeds passed go to back.feeds (lines is then at
// most LinesBack::kMaxLines).
template <bool Record>
LinesBack walkBack(std::string_view data, std::size_t at, int lines) {
  assert(at <= data.size() && lines >= 0);
  assert(!Record || lines <= LinesBack::kMaxLines);
  LinesBack back;
  const auto passed = [&back](std::size_t feed) {
    if constexpr (Record) back.feeds[back.feedCount++] = feed;
  };
  const auto found = [&](std::size_t feed) {
    passed(feed);
    back.start = feed + 1;
    return back;
  };
  // The answer is the byte after the (lines + 1)-th line feed before `at`.
  // One backward pass instead of a memrchr call per line: the lines near a
  // hit are short, so the calls cost more than the bytes.
  unsigned wanted = static_cast<unsigned>(lines) + 1;
  const char* const begin = data.data();
  const char* p = begin + at;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  while (p - begin >= 32) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 32));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 16));
    std::uint32_t mask =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, lf))) |
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, lf))) << 16;
    // Line feeds from the one nearest `at` on; a 32-byte step of text holds
    // one or none as a rule.
    while (mask != 0) {
      const int bit = 31 - __builtin_clz(mask);
      const std::size_t feed =
          static_cast<std::size_t>(p - 32 - begin) + static_cast<std::size_t>(bit);
      if (--wanted == 0) return found(feed);
      passed(feed);
      mask ^= 1u << bit;
    }
    p -= 32;
  }
#endif
  while (p > begin) {
    --p;
    if (*p != '\n') continue;
    const auto feed = static_cast<std::size_t>(p - begin);
    if (--wanted == 0) return found(feed);
    passed(feed);
  }
  back.start = 0;
  return back;
}

}  // namespace

std::size_t lineStartLinesBack(std::string_view data, std::size_t at, int lines) {
  return walkBack<false>(data, at, lines).start;
}

LinesBack linesBack(std::string_view data, std::size_t at, int lines) {
  return walkBack<true>(data, at, lines);
}

}  // namespace mzrw::search
