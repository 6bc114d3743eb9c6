// Sorting concordance lines by the word at a chosen place relative to
// keyword 1, and the reading of concordance lines that the sort shares with
// the collocation count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_span.h"
#include "document/task_report.h"
#include "document/word_reading.h"

namespace mzrw::settings {
class Profile;
}
namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class CMzrwDoc;

// --- Reading concordance lines ------------------------------------------

// The text of a concordance line as every operation reads it: what follows
// the first " | " of a prefixed format, or the whole line when it has none.
// Lines written without a prefix (format 1) are never split at a " | " of
// their text.
std::string_view textPartOf(std::string_view line, int prefixFormat);

// Longest word kept from a line; longer words are cut at a character
// boundary so that no lone lead byte remains.
constexpr std::size_t kMaxWordBytes = 99;

// Length of the longest prefix of `word` within `limit` bytes that does not
// end inside a double-byte character.
std::size_t cutAtCharacter(std::string_view word, std::size_t limit);

// The word `mode` places from keyword 1 in the text part of `line` (the
// plain rule: WordAtPosition), cut to kMaxWordBytes.
std::string wordOfLine(std::string_view line, int mode, bool sentenceFinal,
                       std::size_t kw1Offset, int prefixFormat,
                       const WordReading& reading = {});

// The two orders of words and lines: `european` compares unsigned bytes as
// they are; otherwise ASCII A-Z count as a-z. Returns <0, 0 or >0.
int compareText(std::string_view a, std::string_view b, bool european);

// --- Options of the Sort section -----------------------------------------

// A further key of the sort: the word at `mode`, in its own direction.
struct SortKey {
  int mode = 1;
  bool ascending = true;
  bool operator==(const SortKey&) const = default;
};

struct SortOptions {
  int mode = 1;  // -5..-1 words before keyword 1, 0 its word, 1..5 after it
  bool reverse = false;
  bool alphabetical = true;  // ascending; descending when 0
  bool sentenceFinal = false;
  bool european = false;
  std::string maxLine16 = "19000";
  text::WordModel words;  // section Options
  // Keys 2 and 3 (Sort/Key2, Key2Ascending, Key3, Key3Ascending); empty
  // for the one-key sort.
  std::vector<SortKey> moreKeys;
};

// Keys 2 and 3 as stored: a key is there when its position is a number
// -5..5; key 3 counts only after key 2. Anything else in Key2 or Key3 is
// refused with a message.
struct MoreSortKeys {
  std::vector<SortKey> keys;
  std::string error;  // UTF-8, empty when the keys read
};
MoreSortKeys readMoreSortKeys(const settings::Profile& profile);
// Writes keys 2 and 3 (at most two of `keys`); a key left out is written
// empty, so that a key once taken away stays away.
void writeMoreSortKeys(settings::Profile& profile, const std::vector<SortKey>& keys);
// Takes keys 2 and 3 and their orders out, so that a one-key sort is what
// the settings then describe; a file without them keeps its bytes.
void removeMoreSortKeys(settings::Profile& profile);

SortOptions readSortOptions(const settings::Profile& profile);
void writeSortOptions(settings::Profile& profile, const SortOptions& options);

// The sort dialog's opening values: the stored options, made ascending when
// Alphabetical and Reverse agree, so exactly one order stands.
SortOptions openingSortOptions(const settings::Profile& profile);

// The most lines the sort dialog lets a sort take.
constexpr int kMaxSortLines = 19000;
// MaxLine16 as the sort dialog keeps it: a number above kMaxSortLines
// becomes "19000"; any other text (a negative number too) stays as typed.
std::string capSortLineLimit(std::string typed);

// Why the dialog's OK, and mzrw-cli's sort, refuse `maxLine16`: a number
// with more after it ("1e3" would sort one line). Nothing when it is taken.
std::optional<std::string_view> sortLineLimitRefusal(std::string_view maxLine16);

// What a sort confirmed in the dialog as it opens runs with: the opening
// values with the line limit the dialog's OK keeps. mzrw-cli sorts so
// (adding keys 2 and 3 itself).
SortOptions confirmedSortOptions(const settings::Profile& profile);

// The line limit as the sort reads MaxLine16: a signed 32-bit decimal
// (leading blanks, a sign, digits; anything else ends it, no digits read 0)
// taken as unsigned, so "-1" lifts the limit. At most limit + 1 lines are
// sorted.
std::uint32_t parseSortLimit(std::string_view maxLine16);

// --- The sort --------------------------------------------------------------

struct SortParams {
  bool european = false;
  int mode = 1;
  bool sentenceFinal = false;
  std::size_t kw1Offset = 0;  // byte offset of keyword 1 in the text part
  int prefixFormat = 0;       // how the lines were written
  bool ascending = true;
  std::uint32_t limit = 19000;
  WordReading words;
  std::vector<SortKey> moreKeys;
  // Threads that sort side by side; 0: one per core the process may use.
  // The order is the same on any number.
  unsigned threads = 0;
};

// The lines of `source` as the sort orders them: separator lines left out,
// the first limit + 1 other lines ordered by key, then by the whole line,
// ascending or descending; of lines equal by that order only the first met
// is kept. With more keys, lines of equal key 1 go by key 2, then key 3,
// each in its own direction, and only then by the whole line in key 1's. The views point into `source`. The pump runs once per line read;
// whoever stores the result pumps once per line stored.
std::vector<std::string_view> sortConcordanceLines(
    LineSpan source, const SortParams& params,
    search::RunControl* control = nullptr);
// The same order as positions in `source`.
std::vector<std::size_t> sortConcordanceOrder(LineSpan source, const SortParams& params,
                                              search::RunControl* control = nullptr);

// How many lines the limit leaves out of a sort of `source`: nullopt when
// every line that is no separator goes in.
std::optional<SetCut> sortCut(LineSpan source,
                              std::uint32_t limit);

// Ascending when Alphabetical is 1; the limit read from MaxLine16.
SortParams makeSortParams(const SortOptions& options, std::size_t kw1Offset,
                          int prefixFormat);

// The document's sort: the set shown now, sorted into the Sorted set, which
// is then shown; the title carries the progress text meanwhile. When memory
// runs out std::bad_alloc leaves it with every set and the title as they
// were.
void SortResults(CMzrwDoc& doc, const SortParams& params,
                 search::RunControl* control = nullptr);

// Replaces `sorted` with the sorted lines of `source`; `sorted` may be
// `source` itself.
void SortResults(const std::vector<std::string>& source,
                 std::vector<std::string>& sorted, const SortParams& params,
                 search::RunControl* control = nullptr);

}  // namespace mzrw::document
