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
    // Without a branch on the line feeds: whether 64 bytes of text hold one
    // is about as likely as not.
    lines += static_cast<std::size_t>(__builtin_popcountll(lf));
    quiet = (quiet + 1) & -static_cast<std::size_t>(lf == 0);
    if (quiet >= quietLimit) break;
  }
  return countFrom(data, size, maxLine, lineStartAfter(data, i, lines), lines);
}

// The same 64 bytes to a register, looking for a long line once per unit
// of four blocks (256 bytes without a line feed are rare, so that branch
// is all but always right).
__attribute__((target("avx512f,avx512bw,popcnt")))
PlainLines countAvx512(const char* data, std::size_t size, std::size_t maxLine) {
  constexpr std::size_t kUnit = 4 * kBlock;
  const __m512i lfs = _mm512_set1_epi8('\n');
  // A line too long for a piece has at least maxLine bytes without a line
  // feed, which wholly cover this many consecutive units (or blocks, each
  // shorter than a unit).
  const std::size_t quietLimit = (maxLine - kUnit + 1) / kUnit;
  std::size_t lines = 0;
  std::size_t quiet = 0;
  std::size_t i = 0;
  bool done = false;
  for (; i + kUnit <= size; i += kUnit) {
    __m512i v[4];
    std::uint64_t nul = 0;
    for (int k = 0; k < 4; ++k) {
      v[k] = _mm512_loadu_si512(data + i + k * kBlock);
      nul |= _mm512_testn_epi8_mask(v[k], v[k]);
    }
    if (nul) break;  // the blocks below find which one holds it
    std::uint64_t any = 0;
    for (int k = 0; k < 4; ++k) {
      const std::uint64_t lf = _mm512_cmpeq_epi8_mask(v[k], lfs);
      lines += static_cast<std::size_t>(__builtin_popcountll(lf));
      any |= lf;
    }
    if (any) {
      quiet = 0;
    } else if (++quiet >= quietLimit) {
      i += kUnit;
      done = true;
      break;
    }
  }
  for (; !done && i + kBlock <= size; i += kBlock) {
    const __m512i a = _mm512_loadu_si512(data + i);
    if (_mm512_testn_epi8_mask(a, a)) break;
    const std::uint64_t lf = _mm512_cmpeq_epi8_mask(a, lfs);
    lines += static_cast<std::size_t>(__builtin_popcountll(lf));
    if (lf) {
      quiet = 0;
    } else if (++quiet >= quietLimit) {
      break;
    }
  }
  return countFrom(data, size, maxLine, lineStartAfter(data, i, lines), lines);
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

std::size_t lineStartAfter(const char* data, std::size_t end, std::size_t lines) {
  if (lines == 0) return 0;
  const void* lf = ::memrchr(data, '\n', end);
  return static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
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
  if (haveAvx512() && maxLine >= 2 * 256) return countAvx512(data, size, maxLine);
  if (haveAvx2()) return countAvx2(data, size, maxLine);
#endif
  return countFrom(data, size, maxLine, 0, 0);
}

}  // namespace mzrw::search
