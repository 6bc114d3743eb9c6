#include "search/line_scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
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
// Blocks without a line feed in a row after which a line may be longer than
// a piece: below that, two line feeds are at most 31 blocks apart.
constexpr std::size_t kBlock = 64;

__attribute__((target("avx2,popcnt")))
PlainLines countAvx2(const char* data, std::size_t size, std::size_t maxLine) {
  const __m256i lfs = _mm256_set1_epi8('\n');
  const __m256i zeros = _mm256_setzero_si256();
  const std::size_t quietLimit = maxLine / kBlock - 2;
  std::size_t lines = 0;
  std::size_t quiet = 0;
  std::size_t lastBlock = 0;
  std::uint64_t lastMask = 0;
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i b =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32));
    const __m256i nul =
        _mm256_or_si256(_mm256_cmpeq_epi8(a, zeros), _mm256_cmpeq_epi8(b, zeros));
    if (!_mm256_testz_si256(nul, nul)) break;  // the exact walk takes over
    const std::uint64_t lf =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lfs))) |
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lfs))))
            << 32;
    if (lf) {
      lines += static_cast<std::size_t>(__builtin_popcountll(lf));
      lastMask = lf;
      lastBlock = i;
      quiet = 0;
    } else if (++quiet >= quietLimit) {
      break;
    }
  }
  const std::size_t lineStart =
      lastMask ? lastBlock + kBlock - static_cast<std::size_t>(__builtin_clzll(lastMask))
               : 0;
  return countFrom(data, size, maxLine, lineStart, lines);
}

#endif

}  // namespace

namespace {

VectorWidth processorWidth() {
#ifdef MZRW_LINE_SCAN_AVX2
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt"))
    return VectorWidth::Scalar;
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
    return VectorWidth::Avx512;
  return VectorWidth::Avx2;
#else
  return VectorWidth::Scalar;
#endif
}

std::atomic<VectorWidth> widthLimit{VectorWidth::Avx512};

}  // namespace

VectorWidth vectorWidth() {
  static const VectorWidth processor = processorWidth();
  return std::min(processor, widthLimit.load(std::memory_order_relaxed));
}

void limitVectorWidth(VectorWidth widest) {
  widthLimit.store(widest, std::memory_order_relaxed);
}

bool haveAvx2() { return vectorWidth() >= VectorWidth::Avx2; }

bool haveAvx512() { return vectorWidth() >= VectorWidth::Avx512; }

PlainLines countPlainLinesFrom(const char* data, std::size_t size,
                               std::size_t maxLine, PlainLines counted) {
  if (counted.end == 0) return countPlainLines(data, size, maxLine);
  return countFrom(data, size, maxLine, counted.end, counted.lines);
}

PlainLines countPlainLines(const char* data, std::size_t size,
                           std::size_t maxLine) {
#ifdef MZRW_LINE_SCAN_AVX2
  if (haveAvx2()) return countAvx2(data, size, maxLine);
#endif
  return countFrom(data, size, maxLine, 0, 0);
}

}  // namespace mzrw::search
