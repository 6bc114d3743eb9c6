#include "search/line_scan.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MZRW_LINE_SCAN_AVX2 1
#endif

namespace mzrw::search {

namespace {

// Line by line from `start`, which begins a line; `lines` counted before.
PlainLines countFrom(const char* data, std::size_t size, std::size_t maxLine,
                     std::size_t start, std::size_t lines) {
  std::size_t i = start;
  while (i < size) {
    const std::size_t room = size - i;
    const void* lf = std::memchr(data + i, '\n', room < maxLine ? room : maxLine);
    if (!lf) break;
    const std::size_t next =
        static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
    if (std::memchr(data + i, '\0', next - i)) break;
    ++lines;
    i = next;
  }
  return {lines, i};
}

#ifdef MZRW_LINE_SCAN_AVX2
__attribute__((target("avx2,popcnt,lzcnt,bmi")))
PlainLines countAvx2(const char* data, std::size_t size, std::size_t maxLine) {
  const __m256i lfs = _mm256_set1_epi8('\n');
  const __m256i zeros = _mm256_setzero_si256();
  std::size_t lineStart = 0;
  std::size_t lines = 0;
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    const __m256i v =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const auto lf = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lfs)));
    const auto nul = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zeros)));
    if (nul) break;  // the exact walk finds where the plain lines end
    if (!lf) {
      if (i + 32 - lineStart >= maxLine) return {lines, lineStart};
      continue;
    }
    const std::size_t first = i + static_cast<std::size_t>(_tzcnt_u32(lf));
    if (first + 1 - lineStart > maxLine) return {lines, lineStart};
    lines += static_cast<std::size_t>(_mm_popcnt_u32(lf));
    lineStart = i + 32 - static_cast<std::size_t>(_lzcnt_u32(lf));
  }
  return countFrom(data, size, maxLine, lineStart, lines);
}

bool hasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2") &&
                          __builtin_cpu_supports("popcnt") &&
                          __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("abm");
  return yes;
}
#endif

}  // namespace

PlainLines countPlainLines(const char* data, std::size_t size,
                           std::size_t maxLine) {
#ifdef MZRW_LINE_SCAN_AVX2
  if (hasAvx2()) return countAvx2(data, size, maxLine);
#endif
  return countFrom(data, size, maxLine, 0, 0);
}

}  // namespace mzrw::search
