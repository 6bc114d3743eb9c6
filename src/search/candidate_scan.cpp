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

std::size_t CandidateScanner::find(std::string_view data,
                                   std::uint64_t streamOffset) {
  const std::uint64_t s = streamOffset;
  const std::uint64_t e = s + data.size();
  std::size_t best = npos;
  for (Anchor& a : anchors_) {
    const std::uint64_t m = a.bytes.size();
    // One past the last start that fits in the data.
    const std::uint64_t startsEnd = data.size() >= m ? e - m + 1 : s;
    std::uint64_t from = s;
    if (a.knownFrom <= s) {
      if (a.next != UINT64_MAX && a.next >= s) {
        if (a.next < startsEnd) best = std::min(best, static_cast<std::size_t>(a.next - s));
        continue;
      }
      if (a.next == UINT64_MAX) {
        if (a.knownTo >= startsEnd) continue;
        from = std::max(s, a.knownTo);
      }
    }
    const std::size_t rel = scan(a, data.data(), data.size(),
                                 static_cast<std::size_t>(from - s));
    a.knownFrom = s;
    if (rel == npos) {
      a.next = UINT64_MAX;
      a.knownTo = startsEnd;
      continue;
    }
    a.next = s + rel;
    best = std::min(best, rel);
  }
  return best;
}

}  // namespace mzrw::search
