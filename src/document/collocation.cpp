/*
 * Tallies the word at one chosen place of every result line and turns the tally into printable
 * report lines. Options from the profile become CollocationParams, which steer the counting; the
 * document overload feeds it the shown results and commits the report as the Colloq set.
 * SortByCount orders finished text lines rather than numbers, so it relies on the ten-column count
 * that countField puts at the start of each line. The loops over lines call pump to give a run
 * control its turn, if there is one.
 */
#include "document/collocation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "document/concordance_sort.h"
#include "document/ex_string_list.h"
#include "document/mzrw_doc.h"
#include "search/concordance_line.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kSection = "Colloq";
constexpr std::string_view kRule = "=========================\r\n";
// " : のべ語数" and " : 異なり語数" in CP932.
constexpr std::string_view kTokenLabel = " : \x82\xcc\x82\xd7\x8c\xea\x90\x94\r\n";
constexpr std::string_view kTypeLabel =
    " : \x88\xd9\x82\xc8\x82\xe8\x8c\xea\x90\x94\r\n";

void pump(search::RunControl* control) {
  if (control) control->PumpOneMessage();
}

std::string foldAscii(std::string_view word) {
  std::string folded(word);
  text::FoldAsciiLetters(folded);
  return folded;
}

// Ten columns hold the largest 32-bit count, 4294967295, so the field never grows wider and a
// SortByCount width of 10 covers it whole.
std::string countField(std::uint32_t count) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "%10u", count);
  assert(n > 0 && static_cast<std::size_t>(n) < sizeof buffer);
  return std::string(buffer, static_cast<std::size_t>(n));
}

// With percent set, tokens must not be 0. CountCollocations keeps to this because a line is only
// made for a counted word. A count of 3 among 8 tokens prints 3 right-aligned in ten columns, then
// (37.500%), then the word.
std::string wordLine(std::uint32_t count, std::string_view word,
                     std::uint32_t tokens, bool percent) {
  std::string line = countField(count);
  if (percent) {
    char share[32];
    const double value = static_cast<double>(count) * 100.0 / tokens;
    const int n = std::snprintf(share, sizeof share, "(%6.3f%%)", value);
    assert(n > 0 && static_cast<std::size_t>(n) < sizeof share);
    line.append(share, static_cast<std::size_t>(n));
  }
  line += " : ";
  line += word;
  line += "\r\n";
  return line;
}

// Both views point into the storage deque of CountCollocations, so a WordCount must not outlive
// it.
struct WordCount {
  std::string_view spelling;  // as first met
  std::string_view key;       // what equal words share
  std::uint32_t count;
};

}  // namespace

CollocationOptions readCollocationOptions(const settings::Profile& profile) {
  const CollocationOptions defaults;
  CollocationOptions options;
  options.mode = profile.GetProfileInt(kSection, "Mode", defaults.mode);
  options.sentenceFinal = profile.GetProfileInt(kSection, "SentenceFinal",
                                                defaults.sentenceFinal) != 0;
  options.freqOrder =
      profile.GetProfileInt(kSection, "FreqOrder", defaults.freqOrder) != 0;
  options.percent =
      profile.GetProfileInt(kSection, "Percent", defaults.percent) != 0;
  options.european =
      profile.GetProfileInt(kSection, "European", defaults.european) != 0;
  options.words = search::wordModelRule(profile);
  return options;
}

// The word model is left out: it is read through search::wordModelRule and belongs to another
// section, so saving these options does not change it.
void writeCollocationOptions(settings::Profile& profile,
                             const CollocationOptions& options) {
  profile.WriteProfileInt(kSection, "Mode", options.mode);
  profile.WriteProfileInt(kSection, "SentenceFinal",
                          options.sentenceFinal ? 1 : 0);
  profile.WriteProfileInt(kSection, "FreqOrder", options.freqOrder ? 1 : 0);
  profile.WriteProfileInt(kSection, "European", options.european ? 1 : 0);
  profile.WriteProfileInt(kSection, "Percent", options.percent ? 1 : 0);
}

std::vector<std::string> CountCollocations(LineSpan source,
                                           const CollocationParams& params,
                                           search::RunControl* control) {
  // A deque keeps its elements in place when it grows at the end. In a vector, growth would move
  // short strings and leave the views in words and indexOfKey dangling.
  std::deque<std::string> storage;  // stable homes for spellings and keys
  std::unordered_map<std::string_view, std::uint32_t> indexOfKey;
  std::vector<WordCount> words;
  std::uint32_t tokens = 0;

  for (std::string_view line : source) {
    pump(control);
    // The European option treats a line as a separator when the mark stands anywhere in it;
    // otherwise isSeparatorLine decides.
    const bool separator = params.european
                               ? line.find(search::kSeparatorStart) != std::string::npos
                               : search::isSeparatorLine(line);
    if (separator) continue;
    std::string word = wordOfLine(line, params.mode, params.sentenceFinal,
                                  params.kw1Offset, params.prefixFormat, params.words);
    // A line without a word at the place adds no token, so percentages are shares of the words
    // found, not of the lines read.
    if (word.empty()) continue;
    ++tokens;
    // Without the European option "The" and then "the" share the key "the": one entry, spelled
    // "The", with count 2. With it the word is its own key and no second string is stored.
    std::string key = params.european ? std::string() : foldAscii(word);
    const std::string_view lookup = params.european ? word : key;
    if (auto found = indexOfKey.find(lookup); found != indexOfKey.end()) {
      ++words[found->second].count;
      continue;
    }
    // lookup views word or key, which are moved from here on, so it must not be used again. The
    // map gets a view of the stored copy instead.
    const std::string_view spelling = storage.emplace_back(std::move(word));
    const std::string_view stored =
        params.european ? spelling : storage.emplace_back(std::move(key));
    // The size before push_back is the index the new entry is about to get, so these two steps
    // must keep their order.
    indexOfKey.emplace(stored, static_cast<std::uint32_t>(words.size()));
    words.push_back(WordCount{spelling, stored, 1});
  }

  // Keys are distinct, and folded where case must not count, so a plain
  // unsigned byte order of the keys is the word order.
  std::sort(words.begin(), words.end(),
            [](const WordCount& a, const WordCount& b) { return a.key < b.key; });

  std::vector<std::string> report;
  report.reserve(words.size() + 3);
  for (const WordCount& word : words) {
    pump(control);
    report.push_back(wordLine(word.count, word.spelling, tokens, params.percent));
  }
  // The totals are added after this sort because they also begin with a count and would end up
  // among the words. Equal counts come out in reverse word order: a 2, b 2, c 5 becomes c, b, a.
  if (params.freqOrder) SortByCount(report, 10, true, control);

  report.emplace_back(kRule);
  report.push_back(countField(tokens) + std::string(kTokenLabel));
  report.push_back(countField(static_cast<std::uint32_t>(words.size())) +
                   std::string(kTypeLabel));
  return report;
}

CollocationParams makeCollocationParams(const CollocationOptions& options,
                                        std::size_t kw1Offset,
                                        int prefixFormat) {
  CollocationParams params;
  params.european = options.european;
  params.mode = options.mode;
  params.sentenceFinal = options.sentenceFinal;
  params.kw1Offset = kw1Offset;
  params.prefixFormat = prefixFormat;
  params.freqOrder = options.freqOrder;
  params.percent = options.percent;
  params.words.model = options.words;
  return params;
}

void CountCollocations(CMzrwDoc& doc, const CollocationParams& params,
                       search::RunControl* control) {
  // Report and builder are both complete before the commit, so an allocation that fails on the way
  // leaves the old Colloq set and the modified flag alone.
  const std::vector<std::string> report =
      CountCollocations(doc.currentResults(), params, control);
  CExStringList::Builder colloq;
  colloq.reserve(report.size(), 0);
  for (const std::string& line : report) colloq.append(line);
  doc.results(ResultKind::Colloq).commit(std::move(colloq));
  doc.setModified(true);
}

namespace {

// The radix order of SortByCount, as positions in `lines`.
std::vector<std::uint32_t> countOrder(LineSpan lines, std::size_t width, bool descending,
                                      search::RunControl* control) {
  // Bucket 0 takes every byte that is no digit, buckets 1 to 10 the digits 0 to 9.
  constexpr std::size_t kBuckets = 11;
  std::vector<std::uint32_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = static_cast<std::uint32_t>(i);
  }
  std::array<std::vector<std::uint32_t>, kBuckets> buckets;
  // Passes run from the last column to the first, and each keeps the order of the pass before
  // among equal bytes. With width 2, "12", " 9", "10" becomes "10", "12", " 9" and then " 9",
  // "10", "12". A width of 0 makes no pass.
  for (std::size_t position = width; position-- > 0;) {
    for (auto& bucket : buckets) bucket.clear();
    for (std::uint32_t i : order) {
      pump(control);
      const std::string_view line = lines[i];
      const unsigned char c =
          position < line.size() ? static_cast<unsigned char>(line[position]) : 0;
      buckets[text::isAsciiDigit(c) ? c - '0' + 1 : 0].push_back(i);
    }
    order.clear();
    for (const auto& bucket : buckets) {
      order.insert(order.end(), bucket.begin(), bucket.end());
    }
  }
  if (descending) std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

// The order holds positions only, so the list stays readable and unchanged while the builder
// copies from it, until the commit.
void SortByCount(CExStringList& list, std::size_t width, bool descending,
                 search::RunControl* control) {
  const std::vector<std::uint32_t> order = countOrder(list, width, descending, control);
  CExStringList::Builder sorted;
  sorted.reserve(order.size(), 0);
  for (std::uint32_t i : order) sorted.appendLine(list, i);
  list.commit(std::move(sorted));
}

void SortByCount(std::vector<std::string>& lines, std::size_t width,
                 bool descending, search::RunControl* control) {
  const std::vector<std::uint32_t> order = countOrder(lines, width, descending, control);
  std::vector<std::string> reordered;
  reordered.reserve(lines.size());
  // Moving out is possible because the order names each position exactly once.
  for (std::uint32_t i : order) reordered.push_back(std::move(lines[i]));
  lines = std::move(reordered);
}

}  // namespace mzrw::document
