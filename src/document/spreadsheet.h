// Conversion of concordance lines into spreadsheet rows: the five words on
// each side of keyword 1 and its own word, optionally preceded by a column
// with file name and line number.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_span.h"
#include "document/word_reading.h"

namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

class CMzrwDoc;

// Row formats as stored under SpreadSheet/Mode. Q is a double quote.
enum class SpreadsheetMode : int {
  TabQuoted = 0,          // "WORD<TAB>"WORD
  CommaQuoted = 1,        // "WORD,"WORD
  CommaDoubleQuoted = 2,  // ""WORD",""WORD"
  Tab = 3,                // WORD<TAB>WORD
  CommaEnclosed = 4,      // "WORD","WORD"
};

// Any value outside 0..4 counts as TabQuoted.
SpreadsheetMode spreadsheetModeFromInt(int value);

// The format boxes of the conversion dialog, one per mode value: the mode of
// the first box on, TabQuoted when none is.
SpreadsheetMode spreadsheetModeFromBoxes(const std::array<bool, 5>& byMode);

struct SpreadsheetOptions {
  SpreadsheetMode mode = SpreadsheetMode::TabQuoted;
  bool tagInfo = false;  // also write the file name / line number column
};

// Section SpreadSheet, keys Mode and TagInfo (defaults 0).
SpreadsheetOptions loadSpreadsheetOptions(const settings::Profile& profile);
// Writes Mode then TagInfo; flushing is the caller's.
void saveSpreadsheetOptions(settings::Profile& profile,
                            const SpreadsheetOptions& options);

// Makes the rows of a set's lines one line at a time, in the set's order, so
// that a caller writing them out holds one row at a time. Separator lines
// give no row but name the file of the lines below them. `kw1Column` counts
// from 1 in the text part; `prefixFormat` is the one the lines were written
// with.
class SpreadsheetRowMaker {
 public:
  SpreadsheetRowMaker(SpreadsheetMode mode, int kw1Column, int prefixFormat, bool tagInfo,
                      WordReading reading = {});
  SpreadsheetRowMaker(const SpreadsheetRowMaker& other);
  SpreadsheetRowMaker& operator=(const SpreadsheetRowMaker& other);
  SpreadsheetRowMaker(SpreadsheetRowMaker&&) noexcept;
  SpreadsheetRowMaker& operator=(SpreadsheetRowMaker&&) noexcept;
  ~SpreadsheetRowMaker();

  // Appends the row of `line` (ending in CR LF), itself ending in CR LF, to
  // `out`; false, with nothing appended, for a separator line.
  bool appendRow(std::string& out, std::string_view line);
  // Takes from `line` only what later rows carry (the file and line number),
  // as appendRow would, without making its row.
  void passOver(std::string_view line);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The rows of a set's lines for RowBatches (row_batches.h), which makes them
// on several threads: each line's row as `output` puts it into the output, or
// as it is made without one. `lines` must outlive this object.
class SpreadsheetLineRows {
 public:
  // Called on several threads at once.
  using RowOutput = std::function<void(std::string& out, std::string_view row)>;

  SpreadsheetLineRows(LineSpan lines, SpreadsheetRowMaker maker, RowOutput output = {})
      : lines_(lines), maker_(std::move(maker)), output_(std::move(output)) {}

  void line(std::string& out, std::size_t index);
  SpreadsheetLineRows forPart() const { return *this; }
  void passOver(std::size_t index) { maker_.passOver(lines_[index]); }
  void addCounts(const SpreadsheetLineRows& /*part*/) {}

 private:
  LineSpan lines_;
  SpreadsheetRowMaker maker_;
  RowOutput output_;
  std::string row_;
};

// Converts `lines` (each ending in CR LF) into rows (each ending in CR LF),
// as SpreadsheetRowMaker makes them. Pumps `control` (may be null) once per
// line.
std::vector<std::string> convertLinesToSpreadsheet(
    LineSpan lines, SpreadsheetMode mode,
    int kw1Column, int prefixFormat, bool tagInfo,
    search::RunControl* control, const WordReading& reading = {});

// How many rows `lines` give: one for each line but the separators.
std::size_t spreadsheetRowCount(LineSpan lines);

// The eleven words of one concordance line that its row holds, from five
// before keyword 1 to five after it (a word that is not there is empty).
std::array<std::string, 11> spreadsheetWords(std::string_view line, int kw1Column,
                                             int prefixFormat,
                                             const WordReading& reading = {});

// The document operation: replaces the Spreadsheet set with the rows of the
// set currently shown, reading TagInfo from `profile`, makes the Spreadsheet
// set the current kind and marks the document modified. Returns false (and
// changes nothing) when the current kind is not a concordance set
// (SearchResult, Extracted or Sorted). The rows are made whole before they
// replace the set: when memory runs out std::bad_alloc leaves every set as
// it was.
// The word model comes from section Options; `keyword1` is the search's.
// With `keepRows` false no row is made and the Spreadsheet set is emptied:
// the caller writes the rows as documentRowMaker makes them.
bool ConvertToSpreadsheet(CMzrwDoc& doc, SpreadsheetMode mode, int kw1Column,
                          int prefixFormat, const settings::Profile& profile,
                          search::RunControl* control,
                          std::string_view keyword1 = {}, bool keepRows = true);

// The row maker of ConvertToSpreadsheet, for a caller that writes the rows of
// a set as they come instead of keeping them.
SpreadsheetRowMaker documentRowMaker(SpreadsheetMode mode, int kw1Column, int prefixFormat,
                                     const settings::Profile& profile,
                                     std::string_view keyword1 = {});

}  // namespace mzrw::document
