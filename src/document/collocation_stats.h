// Association measures of the words around keyword 1: how often a word
// stands at the chosen position (or anywhere in a window) of the concordance
// lines, against how often it occurs in the searched files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/word_reading.h"
#include "document/line_span.h"
namespace mzrw::settings {
class Profile;
}
namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class WordFrequencies;

enum class StatsColumn { Word, Observed, Frequency, Expected, Mi, T, G2, LogDice };

// Section CollStats of the settings file.
struct CollStatsOptions {
  int mode = 1;    // -5..-1 words before keyword 1, 0 its word, 1..5 after it
  int window = 0;  // 1..5: every word from L<window> to R<window> instead
  bool sentenceFinal = false;
  bool european = false;
  std::uint64_t minFreq = 1;  // least observed co-occurrence shown
  StatsColumn sortBy = StatsColumn::G2;
  bool ascending = false;
  // The word model of section Options; keyword 1 is the caller's to set, as
  // the search was given it.
  WordReading words;
};

CollStatsOptions readCollStatsOptions(const settings::Profile& profile);
void writeCollStatsOptions(settings::Profile& profile, const CollStatsOptions& options);

// "word", "observed", ... as in the table's header; nullopt-like Word for
// an unknown name is the caller's to check with statsColumnByName.
const char* statsColumnName(StatsColumn column);
bool statsColumnByName(std::string_view name, StatsColumn& column);

struct CollocateStats {
  std::string word;
  std::uint64_t observed = 0;   // O: at the chosen places of the lines
  std::uint64_t frequency = 0;  // f: in the searched files
  double expected = 0;          // E = f * S / N
  double mi = 0;                // log2(O / E)
  double t = 0;                 // (O - E) / sqrt(O)
  double g2 = 0;                // 2 * sum O_ij ln(O_ij / E_ij), 2x2 table
  double logDice = 0;           // 14 + log2(2 O / (hits + f))
};

struct CollStatsTable {
  std::uint64_t hits = 0;    // concordance lines counted (separators not)
  std::uint64_t places = 0;  // S = hits * places per line
  std::uint64_t corpus = 0;  // N: words of the searched files
  std::vector<CollocateStats> rows;
};

// The places of a line: one position, or L<window>..R<window> without
// keyword 1's own word.
std::vector<int> statsPositions(const CollStatsOptions& options);

// Counts the words at the places of every concordance line and measures
// each against `corpus`, which must count words under the same word model.
// The pump runs once per line.
CollStatsTable computeCollStats(LineSpan lines,
                                const CollStatsOptions& options, std::size_t kw1Offset,
                                int prefixFormat, const WordFrequencies& corpus,
                                search::RunControl* control = nullptr);

// Orders the rows by `column`, rows of equal value in word order (ASCII
// case folded unless `european`); by word, descending is the word order
// reversed. The table's own order then is what mzrw-cli writes with SortBy
// and Ascending set so.
void sortCollStats(CollStatsTable& table, StatsColumn column, bool ascending, bool european);

// The measures of one word from its four counts.
CollocateStats measure(std::uint64_t observed, std::uint64_t frequency, std::uint64_t hits,
                       std::uint64_t slots, std::uint64_t corpus);

// Header line, then one line per row (TAB between, CR LF after); numbers in
// plain decimals, four places. With ',' as separator a word that holds a
// comma or a quote is quoted as CSV quotes it.
std::vector<std::string> collStatsTsv(const CollStatsTable& table, char separator = '\t');

}  // namespace mzrw::document
