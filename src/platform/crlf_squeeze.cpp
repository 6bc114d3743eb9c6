#include "platform/crlf_squeeze.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MZRW_CRLF_AVX2 1
#endif

namespace mzrw::platform {

namespace {

// From `r` (a CR LF pair or later) byte by byte; `w` <= `r` is where the
// kept bytes go.
std::size_t squeezeFrom(char* data, std::size_t size, std::size_t r,
                        std::size_t w) {
  while (r < size) {
    const void* cr = std::memchr(data + r, '\r', size - r);
    const std::size_t run =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - (data + r))
           : size - r;
    if (w != r) std::memmove(data + w, data + r, run);
    w += run;
    r += run;
    if (!cr) break;
    if (r + 1 < size && data[r + 1] == '\n') {
      ++r;  // the LF moves down on the next run
      continue;
    }
    data[w++] = '\r';
    ++r;
  }
  return w;
}

#ifdef MZRW_CRLF_AVX2
// For each 8-bit mask of bytes to drop, the shuffle that packs the others
// to the front of an 8-byte group, and how many they are.
struct PackTable {
  std::array<std::array<std::uint8_t, 8>, 256> shuffle{};
  std::array<std::uint8_t, 256> kept{};
  constexpr PackTable() {
    for (unsigned m = 0; m < 256; ++m) {
      std::uint8_t k = 0;
      for (std::uint8_t i = 0; i < 8; ++i) {
        if (!((m >> i) & 1u)) shuffle[m][k++] = i;
      }
      kept[m] = k;
      for (std::uint8_t i = k; i < 8; ++i) shuffle[m][i] = 0x80;
    }
  }
};
constexpr PackTable kPack;

// Packs the 16 bytes of `v` less those `drop` marks to `out`; returns how
// many it kept. Writes 16 bytes at most, ending before out + 16.
__attribute__((target("avx2")))
inline std::size_t pack16(__m128i v, unsigned drop, char* out) {
  const unsigned lo = drop & 0xFFu;
  const unsigned hi = (drop >> 8) & 0xFFu;
  const __m128i index = _mm_add_epi8(
      _mm_unpacklo_epi64(
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPack.shuffle[lo].data())),
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPack.shuffle[hi].data()))),
      _mm_set_epi64x(0x0808080808080808, 0));
  const __m128i packed = _mm_shuffle_epi8(v, index);
  const std::size_t first = kPack.kept[lo];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + first),
                   _mm_unpackhi_epi64(packed, packed));
  return first + kPack.kept[hi];
}

// Without branches on the data: where lines are short, whether 32 bytes
// hold a pair is a coin toss that a branch would keep mispredicting.
__attribute__((target("avx2")))
std::size_t squeezeAvx2(char* data, std::size_t size, std::size_t r) {
  const __m256i crs = _mm256_set1_epi8('\r');
  const __m256i lfs = _mm256_set1_epi8('\n');
  std::size_t w = r;
  // The byte after the 32 looked at must exist: a pair may straddle them.
  // Every byte is loaded before the stores, which end at or before r + 32
  // since w <= r.
  while (r + 33 <= size) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + r));
    const __m256i next =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + r + 1));
    const auto drop = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(v, crs), _mm256_cmpeq_epi8(next, lfs))));
    w += pack16(_mm256_castsi256_si128(v), drop & 0xFFFFu, data + w);
    w += pack16(_mm256_extracti128_si256(v, 1), drop >> 16, data + w);
    r += 32;
  }
  for (; r < size; ++r) {
    if (data[r] == '\r' && r + 1 < size && data[r + 1] == '\n') continue;
    data[w++] = data[r];
  }
  return w;
}

bool haveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

}  // namespace

std::size_t squeezeCrLf(char* data, std::size_t size) {
  const void* cr = std::memchr(data, '\r', size);
  if (!cr) return size;
  const auto first =
      static_cast<std::size_t>(static_cast<const char*>(cr) - data);
#ifdef MZRW_CRLF_AVX2
  if (haveAvx2()) return squeezeAvx2(data, size, first);
#endif
  return squeezeFrom(data, size, first, first);
}

}  // namespace mzrw::platform
