#include "document/concordance_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>

#include "document/mzrw_doc.h"
#include "document/parallel_sort.h"
#include "document/repeat_filter.h"
#include "document/uninitialized_allocator.h"
#include "search/concordance_line.h"
#include "search/engine_options.h"
#include "search/option_checks.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "search/thread_budget.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kSection = "Sort";
constexpr std::string_view kSortingTitle = "<<並べ替え中>>";

int comparePlain(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first eight bytes, folded when `fold` is set, big-endian and padded
// with zeros: comparing two of these as numbers orders them as their texts,
// unless they are equal.
std::uint64_t packedPrefix(std::string_view text, bool fold) {
  const std::size_t n = std::min<std::size_t>(text.size(), 8);
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), n);
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    // Without a byte of 0x80 or more there is no double-byte character, and
    // every letter A-Z folds: seven bits a byte leave room to test all
    // eight bytes at once.
    if (!fold || (word & kHigh) == 0) {
      if (fold) {
        const std::uint64_t fromA = word + 0x3f3f3f3f3f3f3f3fu;  // 0x80 - 'A'
        const std::uint64_t pastZ = word + 0x2525252525252525u;  // 0x80 - ('Z' + 1)
        word |= ((fromA & ~pastZ) & kHigh) >> 2;
      }
      return __builtin_bswap64(word);
    }
  }
  std::uint64_t packed = 0;
  bool second = false;  // the byte is the second of a double-byte character
  for (std::size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (second) {
      second = false;
    } else {
      if (fold && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
      second = text::isLeadByte(c) && i + 1 < text.size();
    }
    packed = (packed << 8) | c;
  }
  return n == 0 ? 0 : packed << (8 * (8 - n));
}

// One line taken into the sort. Without the European option the key is
// folded, so keys compare with memcmp; the packed prefixes settle most
// comparisons without touching either text. The bytes of a key past its
// prefix sit in the arena of the chunk of lines the key was cut in.
struct Entry {
  std::uint64_t keyPrefix;
  std::uint64_t linePrefix;
  const char* line;
  std::uint32_t lineLength;
  std::uint32_t index;  // position in the source: the first of equal lines wins
  std::uint32_t keyOffset;
  std::uint8_t keyLength;
  std::uint8_t chunk;
};

// Lines of one key arena: at 91 bytes a key it stays below 4 GiB, and 128
// arenas reach every 32-bit position.
constexpr std::size_t kKeyChunkLines = std::size_t{1} << 25;
static_assert(kMaxWordBytes < 256);

}  // namespace

std::string_view textPartOf(std::string_view line, int prefixFormat) {
  return search::splitPrefix(line, prefixFormat).text;
}

std::size_t cutAtCharacter(std::string_view word, std::size_t limit) {
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t step =
        text::isLeadByte(static_cast<unsigned char>(word[i])) &&
                i + 1 < word.size()
            ? 2
            : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

std::string wordOfLine(std::string_view line, int mode, bool sentenceFinal,
                       std::size_t kw1Offset, int prefixFormat,
                       const WordReading& reading) {
  std::string word = wordNearKeyword(reading, mode, sentenceFinal, kw1Offset,
                                     textPartOf(line, prefixFormat));
  if (word.size() > kMaxWordBytes) word.resize(cutAtCharacter(word, kMaxWordBytes));
  return word;
}

int compareText(std::string_view a, std::string_view b, bool european) {
  return european ? comparePlain(a, b) : text::CompareFoldedAscii(a, b);
}

SortOptions readSortOptions(const settings::Profile& profile) {
  const SortOptions defaults;
  SortOptions options;
  options.mode = profile.GetProfileInt(kSection, "Mode", defaults.mode);
  options.reverse =
      profile.GetProfileInt(kSection, "Reverse", defaults.reverse) != 0;
  options.alphabetical =
      profile.GetProfileInt(kSection, "Alphabetical", defaults.alphabetical) !=
      0;
  options.sentenceFinal = profile.GetProfileInt(kSection, "SentenceFinal",
                                                defaults.sentenceFinal) != 0;
  options.european =
      profile.GetProfileInt(kSection, "European", defaults.european) != 0;
  options.maxLine16 =
      profile.GetProfileString(kSection, "MaxLine16", defaults.maxLine16);
  options.words = search::wordModelRule(profile);
  return options;
}

MoreSortKeys readMoreSortKeys(const settings::Profile& profile) {
  MoreSortKeys more;
  for (const char* name : {"Key2", "Key3"}) {
    const std::string key(name);
    const std::string value = profile.GetProfileString(kSection, key, "");
    if (value.empty()) break;
    int mode = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), mode);
    if (ec != std::errc() || end != value.data() + value.size() || mode < -5 || mode > 5) {
      more.error = "Sort/" + key + "=" + value +
                   ": a key is a word position from -5 (5th before keyword 1) to 5";
      more.keys.clear();
      return more;
    }
    more.keys.push_back(
        SortKey{mode, profile.GetProfileInt(kSection, key + "Ascending", 1) != 0});
  }
  return more;
}

void writeMoreSortKeys(settings::Profile& profile, const std::vector<SortKey>& keys) {
  assert(keys.size() <= 2);
  const char* names[] = {"Key2", "Key3"};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string key(names[i]);
    if (i < keys.size()) {
      profile.WriteProfileString(kSection, key, std::to_string(keys[i].mode));
      profile.WriteProfileInt(kSection, key + "Ascending", keys[i].ascending ? 1 : 0);
    } else {
      profile.WriteProfileString(kSection, key, "");
      profile.WriteProfileInt(kSection, key + "Ascending", 1);
    }
  }
}

void removeMoreSortKeys(settings::Profile& profile) {
  for (const char* key : {"Key2", "Key2Ascending", "Key3", "Key3Ascending"})
    profile.removeKey(kSection, key);
}

SortOptions openingSortOptions(const settings::Profile& profile) {
  SortOptions options = readSortOptions(profile);
  if (options.alphabetical == options.reverse) {
    options.alphabetical = true;
    options.reverse = false;
  }
  return options;
}

std::string capSortLineLimit(std::string typed) {
  if (settings::leadingDecimal(typed) > kMaxSortLines) return std::to_string(kMaxSortLines);
  return typed;
}

std::optional<std::string_view> sortLineLimitRefusal(std::string_view maxLine16) {
  if (settings::isNumberWithTrailingText(maxLine16)) return search::kNotAWholeNumberMessage;
  return std::nullopt;
}

SortOptions confirmedSortOptions(const settings::Profile& profile) {
  SortOptions options = openingSortOptions(profile);
  options.maxLine16 = capSortLineLimit(std::move(options.maxLine16));
  return options;
}

void writeSortOptions(settings::Profile& profile, const SortOptions& options) {
  profile.WriteProfileInt(kSection, "Mode", options.mode);
  profile.WriteProfileInt(kSection, "Reverse", options.reverse ? 1 : 0);
  profile.WriteProfileInt(kSection, "Alphabetical",
                          options.alphabetical ? 1 : 0);
  profile.WriteProfileInt(kSection, "SentenceFinal",
                          options.sentenceFinal ? 1 : 0);
  profile.WriteProfileInt(kSection, "European", options.european ? 1 : 0);
  profile.WriteProfileString(kSection, "MaxLine16", options.maxLine16);
}

std::uint32_t parseSortLimit(std::string_view maxLine16) {
  return static_cast<std::uint32_t>(settings::leadingDecimal(maxLine16));
}

namespace {

unsigned sortThreads(const SortParams& params) {
  return search::threadsWithinAddressLimit(search::effectiveThreads(params.threads));
}

// The lines that go into the sort, the first limit + 1 that are no
// separator lines, handed out in ranges that threads take side by side.
// When the limit may leave lines out, the lines taken are found first;
// otherwise every range of the source counts its own. At most
// kKeyChunkLines lines fall in a range.
class TakenLines {
 public:
  TakenLines(LineSpan source, std::uint32_t limit, unsigned threads,
             search::RunControl* control)
      : source_(source) {
    assert(source.size() <= std::numeric_limits<std::uint32_t>::max());
    limited_ = source.size() > std::uint64_t{limit} + 1;
    if (limited_) {
      positions_.reserve(std::uint64_t{limit} + 1);
      for (auto it = source.begin(); it != source.end(); ++it) {
        if (positions_.size() > limit) break;
        if (search::isSeparatorLine(*it)) continue;
        if (control) control->PumpOneMessage();
        positions_.push_back(static_cast<std::uint32_t>(it.index()));
      }
    }
    const std::size_t walked = limited_ ? positions_.size() : source.size();
    threads_ = std::min<std::size_t>(sideBySideParts(walked, threads), 128);
    const std::size_t ranges =
        std::max(threads_, (walked + kKeyChunkLines - 1) / kKeyChunkLines);
    bounds_.resize(ranges + 1);
    for (std::size_t r = 0; r <= ranges; ++r) bounds_[r] = walked * r / ranges;
    firsts_.assign(ranges + 1, 0);
    if (limited_) {
      firsts_ = bounds_;
      return;
    }
    std::vector<std::size_t> counts(ranges, 0);
    runSideBySide(threads_, [&](std::size_t t) {
      for (std::size_t r = t; r < ranges; r += threads_) {
        std::size_t count = 0;
        for (std::size_t i = bounds_[r]; i < bounds_[r + 1]; ++i)
          count += search::isSeparatorLine(source_[i]) ? 0 : 1;
        counts[r] = count;
      }
    });
    for (std::size_t r = 0; r < ranges; ++r) firsts_[r + 1] = firsts_[r] + counts[r];
    if (control)
      for (std::size_t i = 0; i < firsts_[ranges]; ++i) control->PumpOneMessage();
  }

  std::size_t size() const { return firsts_.back(); }
  // Threads worth starting, and the ranges they take in turn.
  std::size_t threads() const { return threads_; }
  std::size_t ranges() const { return bounds_.size() - 1; }

  // take(i, position, line) for every line range `r` takes, i counting the
  // lines taken before it.
  template <typename Take>
  void forEach(std::size_t r, const Take& take) const {
    std::size_t i = firsts_[r];
    for (std::size_t k = bounds_[r]; k < bounds_[r + 1]; ++k) {
      const std::uint32_t position = limited_ ? positions_[k] : static_cast<std::uint32_t>(k);
      const std::string_view line = source_[position];
      if (!limited_ && search::isSeparatorLine(line)) continue;
      take(i++, position, line);
    }
  }

  // forEach over every range, on every thread.
  template <typename Take>
  void forAll(const Take& take) const {
    runSideBySide(threads_, [&](std::size_t t) {
      for (std::size_t r = t; r < ranges(); r += threads_) forEach(r, take);
    });
  }

 private:
  LineSpan source_;
  bool limited_ = false;                  // the limit may leave lines out
  std::vector<std::uint32_t> positions_;  // of the lines taken, when limited
  std::vector<std::size_t> bounds_;       // of ranges in positions_ or in the source
  std::vector<std::size_t> firsts_;       // lines taken before each range
  std::size_t threads_ = 1;
};

// The key of a line as the sort compares it: folded unless European.
std::string sortKeyOf(std::string_view line, int mode, const SortParams& params) {
  std::string key = wordOfLine(line, mode, params.sentenceFinal, params.kw1Offset,
                               params.prefixFormat, params.words);
  if (!params.european) text::FoldAsciiLetters(key);
  return key;
}

// Whether two lines taken are equal by the sort's order. Lines of the same
// bytes cut the same keys, so only lines alike but for ASCII case (without
// the European option) have their keys compared, by `keysEqual()`.
template <typename KeysEqual>
bool sameLines(std::string_view a, std::string_view b, bool european,
               const KeysEqual& keysEqual) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  if (european || text::CompareFoldedAscii(a, b) != 0) return false;
  return keysEqual();
}

// How many ranges cutInRanges cuts n lines in.
std::size_t cutRanges(std::size_t n, unsigned threads) {
  const std::size_t parts = std::min<std::size_t>(sideBySideParts(n, threads), 128);
  return std::max(parts, (n + kKeyChunkLines - 1) / kKeyChunkLines);
}

// Runs cut(i, range) for every i below n, on every thread, in ranges of at
// most kKeyChunkLines.
template <typename Cut>
void cutInRanges(std::size_t n, unsigned threads, const Cut& cut) {
  const std::size_t parts = std::min<std::size_t>(sideBySideParts(n, threads), 128);
  const std::size_t ranges = cutRanges(n, threads);
  runSideBySide(parts, [&](std::size_t t) {
    for (std::size_t r = t; r < ranges; r += parts)
      for (std::size_t i = n * r / ranges; i < n * (r + 1) / ranges; ++i) cut(i, r);
  });
}

// The sort by several keys: equal lines dropped, every key of a line left
// cut once (on every thread), then one stable sort by key 1, 2, 3 and the
// line, each comparison in its key's direction.
std::vector<std::size_t> sortByKeys(LineSpan source, const SortParams& params,
                                    search::RunControl* control) {
  std::vector<SortKey> keys{SortKey{params.mode, params.ascending}};
  keys.insert(keys.end(), params.moreKeys.begin(), params.moreKeys.end());
  struct Keyed {
    std::string_view line;
    std::uint32_t index;
    std::vector<std::string> keys;
  };
  const unsigned threads = sortThreads(params);
  const TakenLines taken(source, params.limit, threads, control);
  const bool european = params.european;
  std::vector<Keyed> entries(taken.size());
  UninitializedVector<std::uint64_t> hashes(taken.size());
  taken.forAll([&](std::size_t i, std::uint32_t position, std::string_view line) {
    entries[i].line = line;
    entries[i].index = position;
    hashes[i] = textHash(line, !european);
  });
  // Of equal lines only the first stays, so the keys of the others are never cut.
  dropRepeats(
      entries, hashes, threads,
      [&](const Keyed& a, const Keyed& b) {
        return sameLines(a.line, b.line, european, [&] {
          for (const SortKey& key : keys)
            if (sortKeyOf(a.line, key.mode, params) != sortKeyOf(b.line, key.mode, params))
              return false;
          return true;
        });
      },
      [](const Keyed& e) { __builtin_prefetch(e.line.data()); });
  hashes = {};
  cutInRanges(entries.size(), threads, [&](std::size_t i, std::size_t) {
    Keyed& entry = entries[i];
    entry.keys.reserve(keys.size());
    for (const SortKey& key : keys) entry.keys.push_back(sortKeyOf(entry.line, key.mode, params));
  });
  auto compare = [&](const Keyed& a, const Keyed& b) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const int c = comparePlain(a.keys[k], b.keys[k]);
      if (c != 0) return keys[k].ascending ? c : -c;
    }
    const int c = compareText(a.line, b.line, european);
    return params.ascending ? c : -c;
  };
  parallelSort(
      entries, [&](const Keyed& a, const Keyed& b) { return compare(a, b) < 0; }, true,
      threads);
  std::vector<std::size_t> sorted(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) sorted[i] = entries[i].index;
  return sorted;
}

}  // namespace

std::vector<std::string_view> sortConcordanceLines(LineSpan source, const SortParams& params,
                                                   search::RunControl* control) {
  std::vector<std::string_view> lines;
  const std::vector<std::size_t> order = sortConcordanceOrder(source, params, control);
  lines.reserve(order.size());
  for (std::size_t position : order) lines.push_back(source[position]);
  return lines;
}

std::vector<std::size_t> sortConcordanceOrder(LineSpan source, const SortParams& params,
                                              search::RunControl* control) {
  if (!params.moreKeys.empty()) return sortByKeys(source, params, control);
  const unsigned threads = sortThreads(params);
  const TakenLines taken(source, params.limit, threads, control);

  const bool european = params.european;
  // Filled on every thread, so not zeroed first.
  UninitializedVector<Entry> entries(taken.size());
  UninitializedVector<std::uint64_t> hashes(taken.size());
  taken.forAll([&](std::size_t i, std::uint32_t position, std::string_view line) {
    assert(line.size() <= std::numeric_limits<std::uint32_t>::max());
    Entry& entry = entries[i];
    entry.line = line.data();
    entry.lineLength = static_cast<std::uint32_t>(line.size());
    entry.index = position;
    hashes[i] = textHash(line, !european);
  });
  auto lineOf = [](const Entry& e) {
    return std::string_view(e.line, e.lineLength);
  };
  // Of equal lines only the first stays, so that no two left compare equal
  // and the keys of the others are never cut.
  dropRepeats(
      entries, hashes, threads,
      [&](const Entry& a, const Entry& b) {
        return sameLines(lineOf(a), lineOf(b), european, [&] {
          return sortKeyOf(lineOf(a), params.mode, params) ==
                 sortKeyOf(lineOf(b), params.mode, params);
        });
      },
      [](const Entry& e) {
        __builtin_prefetch(e.line);
        if (e.lineLength > 64) __builtin_prefetch(e.line + 64);
      });
  hashes = {};

  // Keys are cut on every thread, a range of lines at a time; only the
  // bytes past a key's packed prefix are kept, in the range's arena.
  std::vector<std::string> arenas(cutRanges(entries.size(), threads));
  cutInRanges(entries.size(), threads, [&](std::size_t i, std::size_t r) {
    Entry& entry = entries[i];
    const std::string key = sortKeyOf(lineOf(entry), params.mode, params);
    std::string& arena = arenas[r];
    entry.keyPrefix = packedPrefix(key, false);
    entry.linePrefix = packedPrefix(lineOf(entry), !european);
    entry.keyOffset = static_cast<std::uint32_t>(arena.size());
    entry.keyLength = static_cast<std::uint8_t>(key.size());
    entry.chunk = static_cast<std::uint8_t>(r);
    if (key.size() > 8) arena.append(key, 8);
  });

  // The bytes of a key past its prefix.
  auto restOf = [&arenas](const Entry& e) {
    return std::string_view(arenas[e.chunk].data() + e.keyOffset, e.keyLength - 8u);
  };
  // <0, 0 or >0 by key, then by line: the order of the search tree.
  auto compareEntries = [&](const Entry& a, const Entry& b) {
    if (a.keyPrefix != b.keyPrefix) return a.keyPrefix < b.keyPrefix ? -1 : 1;
    // Equal prefixes: a key of up to eight bytes is the start of the other,
    // padded with zeros, so the shorter goes first.
    if (a.keyLength > 8 && b.keyLength > 8) {
      const int byKey = comparePlain(restOf(a), restOf(b));
      if (byKey != 0) return byKey;
    } else if (a.keyLength != b.keyLength) {
      return a.keyLength < b.keyLength ? -1 : 1;
    }
    if (a.linePrefix != b.linePrefix) return a.linePrefix < b.linePrefix ? -1 : 1;
    return compareText(lineOf(a), lineOf(b), european);
  };
  parallelSort(
      entries, [&](const Entry& a, const Entry& b) { return compareEntries(a, b) < 0; }, false,
      threads);

  std::vector<std::size_t> sorted(entries.size());
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i)
    sorted[params.ascending ? i : n - 1 - i] = entries[i].index;
  return sorted;
}

std::optional<SetCut> sortCut(LineSpan source,
                              std::uint32_t limit) {
  const std::uint64_t taken = std::uint64_t{limit} + 1;
  if (source.size() <= taken) return std::nullopt;
  const auto total = static_cast<std::uint64_t>(
      std::count_if(source.begin(), source.end(), [](std::string_view line) {
        return !search::isSeparatorLine(line);
      }));
  if (total <= taken) return std::nullopt;
  return SetCut{taken, total};
}

namespace {

// Copied before they are stored: the destination may be the very set the
// views point into.
std::vector<std::string> copyLines(const std::vector<std::string_view>& order,
                                   search::RunControl* control) {
  std::vector<std::string> lines;
  lines.reserve(order.size());
  for (std::string_view line : order) {
    if (control) control->PumpOneMessage();
    lines.emplace_back(line);
  }
  return lines;
}


}  // namespace

SortParams makeSortParams(const SortOptions& options, std::size_t kw1Offset,
                          int prefixFormat) {
  SortParams params;
  params.european = options.european;
  params.mode = options.mode;
  params.sentenceFinal = options.sentenceFinal;
  params.kw1Offset = kw1Offset;
  params.prefixFormat = prefixFormat;
  params.ascending = options.alphabetical;
  params.limit = parseSortLimit(options.maxLine16);
  params.words.model = options.words;
  params.moreKeys = options.moreKeys;
  return params;
}

void SortResults(CMzrwDoc& doc, const SortParams& params,
                 search::RunControl* control) {
  doc.SetTitleSuffix(kSortingTitle);
  try {
    const CExStringList& source = doc.currentResults();
    const std::vector<std::size_t> order = sortConcordanceOrder(source, params, control);
    // Built whole before it replaces the sorted set: memory running out
    // leaves the old one.
    CExStringList::Builder sorted;
    sorted.reserve(order.size(), 0);
    for (std::size_t position : order) {
      if (control) control->PumpOneMessage();
      sorted.appendLine(source, position);
    }
    doc.results(ResultKind::Sorted).commit(std::move(sorted));
  } catch (const std::bad_alloc&) {
    doc.RestoreTitle();
    throw;
  }
  doc.SetCurrentKind(ResultKind::Sorted);
  doc.RestoreTitle();
  doc.setModified(true);
}

void SortResults(const std::vector<std::string>& source,
                 std::vector<std::string>& sorted, const SortParams& params,
                 search::RunControl* control) {
  sorted = copyLines(sortConcordanceLines(source, params, control), control);
}

}  // namespace mzrw::document
