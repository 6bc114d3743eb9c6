/*
 * Measures how strongly words are tied to keyword 1 by comparing their counts at chosen places of
 * the concordance lines with their counts in a corpus. computeCollStats gathers the observed
 * words, passes each one's counts to measure, and leaves the rows sorted by sortCollStats;
 * collStatsTsv then prints them in that order. The corpus counts come from the caller and must
 * follow the same word rules, or the two sides do not match. Column names, the StatsColumn values
 * and the printed fields share one order.
 */
#include "document/collocation_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "document/concordance_sort.h"
#include "document/word_frequencies.h"
#include "search/concordance_line.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/morpheme_words.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kSection = "CollStats";

// The order must follow the enumerators of StatsColumn, since names and columns are converted by
// casting the index. The fields written in collStatsTsv follow it too.
constexpr std::array<std::string_view, 8> kColumnNames = {
    "word", "observed", "frequency", "expected", "mi", "t", "g2", "logdice"};

// Word has no number and gives 0; sortCollStats deals with that column before it compares values.
double value(const CollocateStats& row, StatsColumn column) {
  switch (column) {
    case StatsColumn::Observed: return static_cast<double>(row.observed);
    case StatsColumn::Frequency: return static_cast<double>(row.frequency);
    case StatsColumn::Expected: return row.expected;
    case StatsColumn::Mi: return row.mi;
    case StatsColumn::T: return row.t;
    case StatsColumn::G2: return row.g2;
    case StatsColumn::LogDice: return row.logDice;
    case StatsColumn::Word: break;
  }
  return 0;
}

// O ln(O / E), 0 for an empty cell.
double term(double observed, double expected) {
  // The guard also keeps log away from 0, where 0 times minus infinity would make the whole sum
  // NaN.
  return observed > 0 && expected > 0 ? observed * std::log(observed / expected) : 0.0;
}

// Anything smaller than 0.00005 prints as zeros at four places anyway, so the cut only drops the
// sign: -0.00004 gives 0.0000.
std::string number(double x) {
  char buffer[64];
  // -0.0000 would read as a negative measure.
  if (std::fabs(x) < 0.00005) x = 0;
  std::snprintf(buffer, sizeof buffer, "%.4f", x);
  return buffer;
}

// A word with a comma or a quote (a symbol the morphemes keep) is quoted,
// its quotes doubled. Neither byte is ever the second of a CP932 character.
std::string csvField(const std::string& word) {
  if (word.find_first_of(",\"\r\n") == std::string::npos) return word;
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

const char* statsColumnName(StatsColumn column) {
  // data() serves as a C string here because every name is a whole string literal with its
  // terminating zero.
  return kColumnNames[static_cast<std::size_t>(column)].data();
}

bool statsColumnByName(std::string_view name, StatsColumn& column) {
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (text::CompareFoldedAscii(name, kColumnNames[i]) == 0) {
      column = static_cast<StatsColumn>(i);
      return true;
    }
  }
  return false;
}

CollStatsOptions readCollStatsOptions(const settings::Profile& profile) {
  const CollStatsOptions defaults;
  CollStatsOptions options;
  options.mode = std::clamp(profile.GetProfileInt(kSection, "Mode", defaults.mode), -5, 5);
  options.window = std::clamp(profile.GetProfileInt(kSection, "Window", defaults.window), 0, 5);
  options.sentenceFinal = profile.GetProfileInt(kSection, "SentenceFinal", 0) != 0;
  options.european = profile.GetProfileInt(kSection, "European", 0) != 0;
  // Raised to at least 1 before the cast, as a negative setting would otherwise turn into a huge
  // unsigned minimum and hide every row.
  options.minFreq = static_cast<std::uint64_t>(
      std::max(profile.GetProfileInt(kSection, "MinFreq", 1), 1));
  StatsColumn column = defaults.sortBy;
  // An unknown name leaves the default column in place.
  if (statsColumnByName(profile.GetProfileString(kSection, "SortBy", "g2"), column))
    options.sortBy = column;
  options.ascending = profile.GetProfileInt(kSection, "Ascending", 0) != 0;
  options.words.model = search::wordModelRule(profile);
  return options;
}

void writeCollStatsOptions(settings::Profile& profile, const CollStatsOptions& options) {
  profile.WriteProfileInt(kSection, "Mode", options.mode);
  profile.WriteProfileInt(kSection, "Window", options.window);
  profile.WriteProfileInt(kSection, "SentenceFinal", options.sentenceFinal ? 1 : 0);
  profile.WriteProfileInt(kSection, "European", options.european ? 1 : 0);
  profile.WriteProfileInt(kSection, "MinFreq", static_cast<int>(options.minFreq));
  profile.WriteProfileString(kSection, "SortBy", statsColumnName(options.sortBy));
  profile.WriteProfileInt(kSection, "Ascending", options.ascending ? 1 : 0);
}

// A window takes precedence over mode: window 2 gives -2, -1, 1, 2, whatever mode says.
std::vector<int> statsPositions(const CollStatsOptions& options) {
  if (options.window <= 0) return {options.mode};
  std::vector<int> positions;
  for (int n = -options.window; n <= options.window; ++n) {
    if (n != 0) positions.push_back(n);
  }
  return positions;
}

// Observed 8, frequency 20, hits 44, slots 88 and corpus 880 give expected 20 * 88 / 880 = 2, mi =
// log2(4) = 2, t = 6 / sqrt(8), about 2.12, and logDice = 14 + log2(16 / 64) = 12. Note that
// logDice takes the hits, not the slots, so a wider window does not enlarge its divisor.
CollocateStats measure(std::uint64_t observed, std::uint64_t frequency, std::uint64_t hits,
                       std::uint64_t slots, std::uint64_t corpus) {
  CollocateStats row;
  row.observed = observed;
  row.frequency = frequency;
  // Windows of hits close together overlap, so one word of the files may be
  // met at several places (observed above its frequency): the cells of the
  // table that would go negative are empty instead. A corpus smaller than
  // what was met (files changed since the search) is taken as large as that.
  const double o = static_cast<double>(observed);
  const double f = static_cast<double>(frequency);
  const double s = static_cast<double>(slots);
  const double n = std::max({static_cast<double>(corpus), f, s});
  // A word the corpus does not have (frequency 0) leaves here with its counts set and all measures
  // 0, before any division or logarithm.
  if (o <= 0 || n <= 0 || f <= 0 || s <= 0) return row;
  row.expected = f * s / n;
  row.mi = std::log2(o / row.expected);
  row.t = (o - row.expected) / std::sqrt(o);
  // The other cells of the table: other words at the places, this word elsewhere, and the rest.
  // With the counts 8, 20, 88 and 880 they are 80, 12 and 780, which with the 8 add up to 880
  // again.
  const double o12 = std::max(s - o, 0.0);
  const double o21 = std::max(f - o, 0.0);
  const double o22 = std::max(n - s - f + o, 0.0);
  const double g = term(o, row.expected) + term(o12, s * (n - f) / n) +
                   term(o21, (n - s) * f / n) + term(o22, (n - s) * (n - f) / n);
  // Rounding can leave a sum just below zero when observed and expected agree; it becomes 0.
  row.g2 = std::max(2.0 * g, 0.0);
  row.logDice = 14.0 + std::log2(2.0 * o / (static_cast<double>(hits) + f));
  return row;
}

CollStatsTable computeCollStats(LineSpan lines,
                                const CollStatsOptions& options, std::size_t kw1Offset,
                                int prefixFormat, const WordFrequencies& corpus,
                                search::RunControl* control) {
  const std::vector<int> positions = statsPositions(options);
  WordFrequencies observed(options.european);
  CollStatsTable table;
  const bool morphemes = text::usesMorphemes(options.words.model);
  text::WordsAround around;
  text::WordsNearKeyword near;
  for (std::string_view line : lines) {
    if (control) control->PumpOneMessage();
    const bool separator = options.european
                               ? line.find(search::kSeparatorStart) != std::string::npos
                               : search::isSeparatorLine(line);
    if (separator) continue;
    // Counted before any word is looked up, so a line that has no word at some place still adds
    // its full number of places.
    ++table.hits;
    const std::string_view text = textPartOf(line, prefixFormat);
    if (morphemes) {
      // One analysis of the line serves every place of it.
      near.find(options.words.model, options.sentenceFinal, kw1Offset,
                keyword1Extent(options.words, text, kw1Offset), text);
      for (int n : positions) observed.addWord(near.word(n));
    } else {
      around.find(options.sentenceFinal, kw1Offset, text);
      for (int n : positions) observed.addWord(around.word(n));
    }
  }
  // 44 hits with a window of 1 make 88 places, two for each line.
  table.places = table.hits * positions.size();
  table.corpus = corpus.tokens();
  for (const WordFrequency& word : observed.inWordOrder()) {
    // The minimum only hides rows. Hits, places and corpus stay whole, so the measures of the
    // remaining words do not depend on it.
    if (word.count < options.minFreq) continue;
    CollocateStats row = measure(word.count, corpus.frequency(word.word), table.hits,
                                 table.places, table.corpus);
    row.word = word.word;
    table.rows.push_back(std::move(row));
  }
  // Rows come in word order already.
  sortCollStats(table, options.sortBy, options.ascending, options.european);
  return table;
}

// Sorting by word first and then stably by value leaves ties in word order. Descending therefore
// compares with > instead of reversing: b 3, a 3, c 5 becomes c, a, b, where a reversal of the
// ascending order would put b before a.
void sortCollStats(CollStatsTable& table, StatsColumn column, bool ascending, bool european) {
  std::vector<CollocateStats>& rows = table.rows;
  std::stable_sort(rows.begin(), rows.end(), [european](const CollocateStats& a, const CollocateStats& b) {
    return compareText(a.word, b.word, european) < 0;
  });
  if (column == StatsColumn::Word) {
    if (!ascending) std::reverse(rows.begin(), rows.end());
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const CollocateStats& a, const CollocateStats& b) {
    const double x = value(a, column);
    const double y = value(b, column);
    return ascending ? x < y : x > y;
  });
}

std::vector<std::string> collStatsTsv(const CollStatsTable& table, char separator) {
  std::vector<std::string> out;
  out.reserve(table.rows.size() + 1);
  std::string header;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (i) header += separator;
    header += kColumnNames[i];
  }
  out.push_back(header + "\r\n");
  for (const CollocateStats& row : table.rows) {
    // Quoting applies to the comma form alone; with any other separator the word is written as it
    // is.
    std::string line = separator == ',' ? csvField(row.word) : row.word;
    for (const std::string& field :
         {std::to_string(row.observed), std::to_string(row.frequency), number(row.expected),
          number(row.mi), number(row.t), number(row.g2), number(row.logDice)}) {
      line += separator;
      line += field;
    }
    out.push_back(line + "\r\n");
  }
  return out;
}

}  // namespace mzrw::document
