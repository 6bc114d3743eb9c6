#include "search/line_starts_back.h"

#include <cassert>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mzrw::search {

std::size_t lineStartLinesBack(std::string_view data, std::size_t at, int lines) {
  assert(at <= data.size() && lines >= 0);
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
      if (--wanted == 0)
        return static_cast<std::size_t>(p - 32 - begin) + static_cast<std::size_t>(bit) + 1;
      mask ^= 1u << bit;
    }
    p -= 32;
  }
#endif
  while (p > begin) {
    --p;
    if (*p == '\n' && --wanted == 0) return static_cast<std::size_t>(p - begin) + 1;
  }
  return 0;
}

}  // namespace mzrw::search
