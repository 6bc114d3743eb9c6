#include "search/candidate_scan.h"

#include <algorithm>
#include <cstring>

#include "search/line_scan.h"
#include "text/sjis.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MZRW_CANDIDATE_SCAN_AVX2 1
#endif

namespace mzrw::search {

namespace {

// Bytes a cleaned line can gain or lose next to others.
bool endsAnchor(unsigned char c) {
  return c <= 0x20 || c == 0x7F || c == '/';
}

// Rough commonness of a byte in mixed Japanese and English text: the
// anchor is searched by its least common byte.
int commonness(unsigned char c) {
  static constexpr std::string_view kEnglish = "etaoinshrdlcumwfgypbvkjxqz";
  if (c >= 'a' && c <= 'z') {
    return 90 - static_cast<int>(kEnglish.find(static_cast<char>(c))) * 3;
  }
  if (c >= 'A' && c <= 'Z') return 30;
  if (c >= '0' && c <= '9') return 35;
  if (c == 0x81 || c == 0x82 || c == 0x83) return 95;
  if (c >= 0x88 && c <= 0x9F) return 60;
  if (c >= 0x40 && c <= 0xFC) return 45;  // second bytes spread over these
  return 20;
}

// The text bytes that match anchor byte k: itself, and under IgnoreCase
// the bytes that fold to it.
int probesOf(unsigned char k, bool ignoreCase, unsigned char* probes) {
  int count = 0;
  probes[count++] = k;
  if (ignoreCase && k >= 'a' && k <= 'z')
    probes[count++] = static_cast<unsigned char>(k - ('a' - 'A'));
  if (ignoreCase && k >= 0x81 && k <= 0x9A)
    probes[count++] = static_cast<unsigned char>(k - 0x21);
  return count;
}

#ifdef MZRW_CANDIDATE_SCAN_AVX2
__attribute__((target("avx2")))
__m256i anyOf(__m256i v, const unsigned char* probes, int count) {
  __m256i eq = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(probes[0])));
  for (int p = 1; p < count; ++p)
    eq = _mm256_or_si256(
        eq, _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(probes[p]))));
  return eq;
}

// The first start in [s, last] whose two probe bytes both match, 32 starts
// at a time; npos when the blocks run out (the caller walks the rest).
__attribute__((target("avx2")))
std::size_t pairedStart(const unsigned char* probes, int count,
                        std::size_t rare, const unsigned char* probes2,
                        int count2, std::size_t rare2, const char* data,
                        std::size_t s, std::size_t last, std::size_t& stop) {
  for (; s + 31 <= last; s += 32) {
    const __m256i a =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + rare));
    const __m256i b =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + rare2));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(anyOf(a, probes, count), anyOf(b, probes2, count2))));
    if (mask) return s + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  stop = s;
  return CandidateScanner::npos;
}

// The same 64 starts at a time, the last few by a masked load (masked-out
// bytes are neither read nor matched), so no start is left to a byte walk.
__attribute__((target("avx512f,avx512bw")))
std::size_t pairedStart512(const unsigned char* probes, int count, std::size_t rare,
                           const unsigned char* probes2, int count2, std::size_t rare2,
                           const char* data, std::size_t s, std::size_t last) {
  __m512i first[3];
  __m512i second[3];
  for (int p = 0; p < count; ++p) first[p] = _mm512_set1_epi8(static_cast<char>(probes[p]));
  for (int p = 0; p < count2; ++p) second[p] = _mm512_set1_epi8(static_cast<char>(probes2[p]));
  for (; s <= last; s += 64) {
    const std::size_t left = last - s + 1;
    const __mmask64 lanes = left >= 64 ? ~0ull : (1ull << left) - 1;
    const __m512i a = _mm512_maskz_loadu_epi8(lanes, data + s + rare);
    const __m512i b = _mm512_maskz_loadu_epi8(lanes, data + s + rare2);
    __mmask64 m1 = _mm512_cmpeq_epi8_mask(a, first[0]);
    for (int p = 1; p < count; ++p) m1 |= _mm512_cmpeq_epi8_mask(a, first[p]);
    __mmask64 m2 = _mm512_cmpeq_epi8_mask(b, second[0]);
    for (int p = 1; p < count2; ++p) m2 |= _mm512_cmpeq_epi8_mask(b, second[p]);
    const std::uint64_t both = m1 & m2 & lanes;
    if (both) return s + static_cast<std::size_t>(__builtin_ctzll(both));
  }
  return CandidateScanner::npos;
}

// The text bytes that match one anchor byte, broadcast once per look.
template <int N>
struct ProbeSet {
  __m256i v[N];
  __attribute__((target("avx2"))) explicit ProbeSet(const unsigned char* probes) {
    for (int p = 0; p < N; ++p) v[p] = _mm256_set1_epi8(static_cast<char>(probes[p]));
  }
  __attribute__((target("avx2"))) __m256i match(__m256i x) const {
    __m256i eq = _mm256_cmpeq_epi8(x, v[0]);
    for (int p = 1; p < N; ++p) eq = _mm256_or_si256(eq, _mm256_cmpeq_epi8(x, v[p]));
    return eq;
  }
};

__attribute__((target("avx2"))) inline __m256i load(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Takes the line feeds `lf` of a block into the count and returns the run of
// blocks without one. Without branches: whether 64 bytes of text hold a
// line feed is about as likely as not, and a branch on it would keep being
// mispredicted.
__attribute__((target("popcnt"), always_inline)) inline std::size_t afterLineFeeds(
    std::uint64_t lf, std::size_t& lines, std::size_t& quiet) {
  lines += static_cast<std::size_t>(__builtin_popcountll(lf));
  quiet = (quiet + 1) & -static_cast<std::size_t>(lf == 0);
  return quiet;
}

// Line feeds counted and anchor starts looked for in one pass, 64 bytes at
// a time, from the start of `data` while every line is plain: a zero byte,
// or more blocks without a line feed than a piece can hold, ends the count
// (the exact walk takes over from the last line start). Returns the first
// start in [0, last] whose two probe bytes match and `accept` takes, or
// npos with `stop` where the looking ended.
template <int N1, int N2, typename Accept>
__attribute__((target("avx2,popcnt")))
std::size_t countingStart(const unsigned char* probes, std::size_t rare,
                          const unsigned char* probes2, std::size_t rare2,
                          const char* data, std::size_t last,
                          std::size_t maxLine, PlainLines& counted,
                          std::size_t& stop, const Accept& accept) {
  constexpr std::size_t kBlock = 64;
  const ProbeSet<N1> first(probes);
  const ProbeSet<N2> second(probes2);
  const __m256i lfs = _mm256_set1_epi8('\n');
  const __m256i zeros = _mm256_setzero_si256();
  const std::size_t quietLimit = maxLine / kBlock - 2;
  std::size_t lines = 0;
  std::size_t quiet = 0;
  std::size_t s = 0;
  std::size_t found = CandidateScanner::npos;
  for (; s + kBlock - 1 <= last; s += kBlock) {
    const char* at = data + s;
    const __m256i a = load(at);
    const __m256i b = load(at + 32);
    const __m256i nul = _mm256_cmpeq_epi8(_mm256_min_epu8(a, b), zeros);
    if (!_mm256_testz_si256(nul, nul)) break;
    const __m256i lo = _mm256_and_si256(first.match(load(at + rare)),
                                        second.match(load(at + rare2)));
    const __m256i hi = _mm256_and_si256(first.match(load(at + rare + 32)),
                                        second.match(load(at + rare2 + 32)));
    if (!_mm256_testz_si256(_mm256_or_si256(lo, hi), _mm256_or_si256(lo, hi))) {
      std::uint64_t starts =
          static_cast<std::uint32_t>(_mm256_movemask_epi8(lo)) |
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hi)))
              << 32;
      while (starts) {
        const std::size_t start = s + static_cast<std::size_t>(__builtin_ctzll(starts));
        if (accept(start)) {
          found = start;
          break;
        }
        starts &= starts - 1;
      }
      if (found != CandidateScanner::npos) break;
    }
    const std::uint64_t lf =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lfs))) |
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lfs))))
            << 32;
    if (afterLineFeeds(lf, lines, quiet) >= quietLimit) {
      s += kBlock;  // its starts are looked at and it holds no line feed
      break;
    }
  }
  counted = {lines, lineStartAfter(data, s, lines)};
  stop = s;
  return found;
}

// The same 64 bytes at a time in one register: the tests leave masks, so
// a step is about half the instructions of the 32-byte form.
template <int N>
struct ProbeSet512 {
  __m512i v[N];
  __attribute__((target("avx512f,avx512bw"))) explicit ProbeSet512(const unsigned char* probes) {
    for (int p = 0; p < N; ++p) v[p] = _mm512_set1_epi8(static_cast<char>(probes[p]));
  }
  __attribute__((target("avx512f,avx512bw"))) __mmask64 match(const char* at) const {
    const __m512i x = _mm512_loadu_si512(at);
    __mmask64 eq = _mm512_cmpeq_epi8_mask(x, v[0]);
    for (int p = 1; p < N; ++p) eq |= _mm512_cmpeq_epi8_mask(x, v[p]);
    return eq;
  }
};

// One block of countingStart512: false when the look ends at it (a zero
// byte, or a start that `accept` takes); its line feeds are counted
// otherwise.
template <int N1, int N2, typename Accept>
__attribute__((target("avx512f,avx512bw,popcnt"), always_inline)) inline bool step512(
    const ProbeSet512<N1>& first, const ProbeSet512<N2>& second, __m512i lfs,
    const char* data, std::size_t at, std::size_t rare, std::size_t rare2,
    const Accept& accept, std::size_t& found, std::size_t& lines, std::uint64_t& lfAny) {
  const __m512i a = _mm512_loadu_si512(data + at);
  const std::uint64_t nul = _mm512_testn_epi8_mask(a, a);
  std::uint64_t starts = first.match(data + at + rare) & second.match(data + at + rare2);
  if (nul | starts) [[unlikely]] {
    if (nul) return false;
    for (; starts; starts &= starts - 1) {
      const std::size_t start = at + static_cast<std::size_t>(__builtin_ctzll(starts));
      if (accept(start)) {
        found = start;
        return false;
      }
    }
  }
  const std::uint64_t lf = _mm512_cmpeq_epi8_mask(a, lfs);
  lines += static_cast<std::size_t>(__builtin_popcountll(lf));
  lfAny |= lf;
  return true;
}

// Line feeds are counted 64 bytes at a time, but looked at for a long line
// only once per unit of four blocks: 256 bytes of text without a line feed
// are rare, so that test is a branch that is all but always right, and the
// last line start is found once at the end.
template <int N1, int N2, typename Accept>
__attribute__((target("avx512f,avx512bw,popcnt")))
std::size_t countingStart512(const unsigned char* probes, std::size_t rare,
                             const unsigned char* probes2, std::size_t rare2,
                             const char* data, std::size_t last,
                             std::size_t maxLine, PlainLines& counted,
                             std::size_t& stop, const Accept& accept) {
  constexpr std::size_t kBlock = 64;
  constexpr std::size_t kUnit = 4 * kBlock;
  const ProbeSet512<N1> first(probes);
  const ProbeSet512<N2> second(probes2);
  const __m512i lfs = _mm512_set1_epi8('\n');
  // A line too long for a piece has at least maxLine bytes without a line
  // feed, which wholly cover this many consecutive units (or blocks at the
  // end, each shorter than a unit).
  const std::size_t quietLimit = (maxLine - kUnit + 1) / kUnit;
  std::size_t lines = 0;
  std::size_t quiet = 0;
  std::size_t s = 0;
  std::size_t found = CandidateScanner::npos;
  bool done = false;
  for (; !done && s + kUnit - 1 <= last; s += kUnit) {
    std::uint64_t lfAny = 0;
    for (std::size_t k = 0; k < kUnit; k += kBlock) {
      if (!step512(first, second, lfs, data, s + k, rare, rare2, accept, found, lines, lfAny)) {
        s += k;
        done = true;
        break;
      }
    }
    if (done) break;
    if (lfAny) {
      quiet = 0;
    } else if (++quiet >= quietLimit) {
      s += kUnit;  // and not once more by the loop
      done = true;
      break;
    }
  }
  for (; !done && s + kBlock - 1 <= last;) {
    std::uint64_t lfAny = 0;
    if (!step512(first, second, lfs, data, s, rare, rare2, accept, found, lines, lfAny)) break;
    s += kBlock;
    if (lfAny) {
      quiet = 0;
    } else if (++quiet >= quietLimit) {
      break;
    }
  }
  counted = {lines, lineStartAfter(data, s, lines)};
  stop = s;
  return found;
}

// countingStart for the probe counts of an anchor (1 to 3 each), in the
// widest form the processor runs.
template <int N1, int N2, typename Accept>
std::size_t countingStartWidest(const unsigned char* probes, std::size_t rare,
                                const unsigned char* probes2, std::size_t rare2,
                                const char* data, std::size_t last,
                                std::size_t maxLine, PlainLines& counted,
                                std::size_t& stop, const Accept& accept) {
  if (haveAvx512() && maxLine >= 2 * 256)
    return countingStart512<N1, N2>(probes, rare, probes2, rare2, data, last, maxLine,
                                    counted, stop, accept);
  return countingStart<N1, N2>(probes, rare, probes2, rare2, data, last, maxLine,
                               counted, stop, accept);
}

template <int N1, typename Accept>
std::size_t countingStartFor(int count2, const unsigned char* probes,
                             std::size_t rare, const unsigned char* probes2,
                             std::size_t rare2, const char* data,
                             std::size_t last, std::size_t maxLine,
                             PlainLines& counted, std::size_t& stop,
                             const Accept& accept) {
  switch (count2) {
    case 1: return countingStartWidest<N1, 1>(probes, rare, probes2, rare2, data, last, maxLine, counted, stop, accept);
    case 2: return countingStartWidest<N1, 2>(probes, rare, probes2, rare2, data, last, maxLine, counted, stop, accept);
    default: return countingStartWidest<N1, 3>(probes, rare, probes2, rare2, data, last, maxLine, counted, stop, accept);
  }
}
#endif

bool isProbe(unsigned char c, const unsigned char* probes, int count) {
  for (int p = 0; p < count; ++p) {
    if (c == probes[p]) return true;
  }
  return false;
}

}  // namespace

std::optional<CandidateScanner> CandidateScanner::make(
    const std::vector<std::string>& keyword1, bool ignoreCase, bool kwoc) {
  CandidateScanner scanner;
  scanner.ignoreCase_ = ignoreCase;
  for (std::string word : keyword1) {
    if (ignoreCase) text::FoldCase(word);
    std::size_t n = 0;
    while (n < word.size() && !endsAnchor(static_cast<unsigned char>(word[n])))
      ++n;
    // KWOC carries a word that begins with a double-byte character over the
    // line end from that first character on.
    if (kwoc && !word.empty() &&
        text::isLeadByte(static_cast<unsigned char>(word[0])))
      n = std::min<std::size_t>(n, 2);
    if (n == 0) return std::nullopt;
    Anchor a;
    a.bytes = word.substr(0, n);
    for (std::size_t i = 1; i < n; ++i) {
      if (commonness(static_cast<unsigned char>(a.bytes[i])) <
          commonness(static_cast<unsigned char>(a.bytes[a.rare])))
        a.rare = i;
    }
    a.probeCount = probesOf(static_cast<unsigned char>(a.bytes[a.rare]),
                            ignoreCase, a.probes);
    if (n > 1) {
      a.rare2 = a.rare == 0 ? 1 : 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (i != a.rare &&
            commonness(static_cast<unsigned char>(a.bytes[i])) <
                commonness(static_cast<unsigned char>(a.bytes[a.rare2])))
          a.rare2 = i;
      }
      a.probeCount2 = probesOf(static_cast<unsigned char>(a.bytes[a.rare2]),
                               ignoreCase, a.probes2);
    }
    scanner.anchors_.push_back(std::move(a));
  }
  if (scanner.anchors_.empty()) return std::nullopt;
  return scanner;
}

bool CandidateScanner::matchesAt(const Anchor& a, const char* at) const {
  if (!ignoreCase_) return std::memcmp(at, a.bytes.data(), a.bytes.size()) == 0;
  for (std::size_t i = 0; i < a.bytes.size(); ++i) {
    const auto t = static_cast<unsigned char>(at[i]);
    const auto k = static_cast<unsigned char>(a.bytes[i]);
    if (t == k) continue;
    if (t >= 'A' && t <= 'Z' && t + ('a' - 'A') == k) continue;
    if (t >= 0x60 && t <= 0x79 && t + 0x21 == k) continue;
    return false;
  }
  return true;
}

// The first anchor start at or after `from` that lies wholly in the data.
std::size_t CandidateScanner::scan(const Anchor& a, const char* data,
                                   std::size_t size, std::size_t from) const {
  const std::size_t m = a.bytes.size();
  if (size < m || from > size - m) return npos;
#ifdef MZRW_CANDIDATE_SCAN_AVX2
  if (a.probeCount2 > 0 && haveAvx512()) {
    const std::size_t last = size - m;
    for (std::size_t s = from;;) {
      const std::size_t start = pairedStart512(a.probes, a.probeCount, a.rare, a.probes2,
                                               a.probeCount2, a.rare2, data, s, last);
      if (start == npos || matchesAt(a, data + start)) return start;
      s = start + 1;
    }
  }
  if (a.probeCount2 > 0 && haveAvx2()) {
    const std::size_t last = size - m;
    std::size_t s = from;
    for (;;) {
      std::size_t stop = s;
      const std::size_t start =
          pairedStart(a.probes, a.probeCount, a.rare, a.probes2, a.probeCount2,
                      a.rare2, data, s, last, stop);
      if (start == npos) {
        s = stop;
        break;
      }
      if (matchesAt(a, data + start)) return start;
      s = start + 1;
    }
    for (; s <= last; ++s) {
      const auto* u = reinterpret_cast<const unsigned char*>(data + s);
      if (isProbe(u[a.rare], a.probes, a.probeCount) &&
          isProbe(u[a.rare2], a.probes2, a.probeCount2) && matchesAt(a, data + s))
        return s;
    }
    return npos;
  }
#endif
  // Probe bytes stand at rare + every possible start.
  const std::size_t end = size - m + a.rare + 1;
  const auto probe = [&](int p, std::size_t at) -> std::size_t {
    if (at >= end) return npos;
    const void* hit = std::memchr(data + at, a.probes[p], end - at);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data)
               : npos;
  };
  std::size_t next[3];
  for (int p = 0; p < a.probeCount; ++p) next[p] = probe(p, from + a.rare);
  for (;;) {
    int which = 0;
    for (int p = 1; p < a.probeCount; ++p) {
      if (next[p] < next[which]) which = p;
    }
    const std::size_t q = next[which];
    if (q == npos) return npos;
    if (matchesAt(a, data + q - a.rare)) return q - a.rare;
    next[which] = probe(which, q + 1);
  }
}

void CandidateScanner::restart() {
  for (Anchor& a : anchors_) {
    a.knownFrom = 0;
    a.next = UINT64_MAX;
    a.knownTo = 0;
  }
}

bool CandidateScanner::contains(std::string_view line) const {
  for (const Anchor& a : anchors_) {
    if (scan(a, line.data(), line.size(), 0) != npos) return true;
  }
  return false;
}

// Brings what is known about `a` up to data[0] at stream offset `s`: the
// first start at or after s that lies wholly in the data is then a.next,
// or there is none (a.next is npos, or beyond the data).
void CandidateScanner::learn(Anchor& a, std::string_view data,
                             std::uint64_t s) const {
  const std::uint64_t m = a.bytes.size();
  // One past the last start that fits in the data.
  const std::uint64_t startsEnd = data.size() >= m ? s + data.size() - m + 1 : s;
  std::uint64_t from = s;
  if (a.knownFrom <= s) {
    if (a.next != UINT64_MAX && a.next >= s) return;
    if (a.next == UINT64_MAX) {
      if (a.knownTo >= startsEnd) return;
      from = std::max(s, a.knownTo);
    }
  }
  const std::size_t rel =
      scan(a, data.data(), data.size(), static_cast<std::size_t>(from - s));
  a.knownFrom = s;
  if (rel == npos) {
    a.next = UINT64_MAX;
    a.knownTo = startsEnd;
  } else {
    a.next = s + rel;
  }
}

std::size_t CandidateScanner::find(std::string_view data,
                                   std::uint64_t streamOffset) {
  const std::uint64_t s = streamOffset;
  std::size_t best = npos;
  for (Anchor& a : anchors_) {
    learn(a, data, s);
    const std::uint64_t m = a.bytes.size();
    if (a.next != UINT64_MAX && data.size() >= m && a.next - s <= data.size() - m)
      best = std::min(best, static_cast<std::size_t>(a.next - s));
  }
  return best;
}

bool CandidateScanner::holds(std::string_view data, std::size_t length,
                             std::uint64_t streamOffset) {
  for (Anchor& a : anchors_) {
    learn(a, data, streamOffset);
    if (a.next != UINT64_MAX && length >= a.bytes.size() &&
        a.next - streamOffset <= length - a.bytes.size())
      return true;
  }
  return false;
}

std::size_t CandidateScanner::scanCounting(const Anchor& a, const char* data,
                                           std::size_t size, std::size_t maxLine,
                                           PlainLines& counted) const {
  counted = {};
  const std::size_t m = a.bytes.size();
  if (size < m) return npos;
  std::size_t from = 0;
#ifdef MZRW_CANDIDATE_SCAN_AVX2
  if (a.probeCount2 > 0 && maxLine >= 4 * 64 && haveAvx2()) {
    const auto accept = [&](std::size_t at) { return matchesAt(a, data + at); };
    std::size_t start;
    switch (a.probeCount) {
      case 1:
        start = countingStartFor<1>(a.probeCount2, a.probes, a.rare, a.probes2, a.rare2,
                                    data, size - m, maxLine, counted, from, accept);
        break;
      case 2:
        start = countingStartFor<2>(a.probeCount2, a.probes, a.rare, a.probes2, a.rare2,
                                    data, size - m, maxLine, counted, from, accept);
        break;
      default:
        start = countingStartFor<3>(a.probeCount2, a.probes, a.rare, a.probes2, a.rare2,
                                    data, size - m, maxLine, counted, from, accept);
        break;
    }
    if (start != npos) return start;
  }
#endif
  return scan(a, data, size, from);
}

CandidateScanner::Ahead CandidateScanner::findCountingLines(
    std::string_view data, std::uint64_t streamOffset, std::size_t maxLine) {
  Ahead ahead;
  // Where the next anchor is known already (dense hits: the last look
  // found it a few lines on), find answers without looking, and the few
  // lines before it cost less to count than a look from here.
  const Anchor& only = anchors_.front();
  const bool known = only.knownFrom <= streamOffset && only.next != UINT64_MAX &&
                     only.next >= streamOffset;
  if (anchors_.size() != 1 || known) {
    ahead.candidate = find(data, streamOffset);
    return ahead;
  }
  Anchor& a = anchors_.front();
  const std::size_t rel =
      scanCounting(a, data.data(), data.size(), maxLine, ahead.counted);
  // What find learns from the same look.
  const std::uint64_t m = a.bytes.size();
  a.knownFrom = streamOffset;
  if (rel == npos) {
    a.next = UINT64_MAX;
    a.knownTo = data.size() >= m ? streamOffset + data.size() - m + 1 : streamOffset;
  } else {
    a.next = streamOffset + rel;
  }
  ahead.candidate = rel;
  return ahead;
}

}  // namespace mzrw::search
