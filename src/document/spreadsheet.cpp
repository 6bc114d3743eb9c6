/*
 * Turns concordance lines into spreadsheet rows: an optional column with file name and line
 * number, then the keyword with five words on each side. SpreadsheetRowMaker does the work line by
 * line and carries the origin from separators and prefixes to later rows, so lines must reach it
 * in order, through appendRow or, where no row is wanted, passOver. The functions around it load
 * the options, count rows, and convert either a span of lines or the current set of a document.
 */
#include "document/spreadsheet.h"

#include <cstddef>
#include <string_view>

#include "document/mzrw_doc.h"
#include "search/concordance_line.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/morpheme_words.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

// " ]-----" and the CR LF that ends every stored line.
constexpr std::size_t kSeparatorTailLength = 9;
constexpr int kWordsEachSide = 5;

// The info column has its own quote flags because its quoting can differ from that of the words:
// CommaDoubleQuoted opens a word with two quotes but the info column with one.
struct RowFormat {
  std::string_view open;       // before each word
  std::string_view close;      // after each word
  std::string_view delimiter;  // between columns
  bool quoteInfoOpen;
  bool quoteInfoClose;
};

RowFormat rowFormat(SpreadsheetMode mode) {
  switch (mode) {
    case SpreadsheetMode::TabQuoted:
      return {"\"", "", "\t", true, false};
    case SpreadsheetMode::CommaQuoted:
      return {"\"", "", ",", true, false};
    case SpreadsheetMode::CommaDoubleQuoted:
      return {"\"\"", "\"", ",", true, true};
    case SpreadsheetMode::Tab:
      return {"", "", "\t", false, false};
    case SpreadsheetMode::CommaEnclosed:
      return {"\"", "\"", ",", true, true};
  }
  return {"\"", "", "\t", true, false};
}

std::string_view withoutLeadingBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

// The file name and line number carried from line to line.
struct Origin {
  std::string fileName;
  std::string lineNumber;

  // What lies between the separator's start and its nine closing bytes is the file name. A line
  // with nothing between them clears the name, so that later rows do not carry the one before. The
  // line number is left alone.
  void takeFromSeparator(std::string_view line) {
    const std::size_t tail =
        search::kSeparatorStart.size() + kSeparatorTailLength;
    if (line.size() <= tail) {
      fileName.clear();
      return;
    }
    fileName.assign(
        line.substr(search::kSeparatorStart.size(), line.size() - tail));
  }

  // Takes apart the prefix by its format; formats not listed change nothing. Format 0 holds just a
  // number, so the file name from the last separator stays. Format 11 holds just a name, so an
  // older number is dropped.
  void takeFromPrefix(std::string_view prefix, int prefixFormat) {
    switch (prefixFormat) {
      case 0:
        lineNumber.assign(withoutLeadingBlanks(prefix));
        return;
      case 10:
        // name ':' and a number right-aligned in seven columns
        if (prefix.size() < 8) return;
        // The colon and seven columns make eight bytes: "a.txt:     12" has 13, so the first 5 are
        // the name and the last 7 give "12" once the blanks are gone.
        fileName.assign(prefix.substr(0, prefix.size() - 8));
        lineNumber.assign(
            withoutLeadingBlanks(prefix.substr(prefix.size() - 7)));
        return;
      case 11:
        fileName.assign(prefix);
        lineNumber.clear();
        return;
      case 20:
        // name '(' a number right-aligned in six columns ')'
        if (prefix.size() < 8) return;
        fileName.assign(prefix.substr(0, prefix.size() - 8));
        // The last seven bytes are the six columns and the closing parenthesis, and the length of
        // 6 cuts that off: in "a.txt(    12)" the number is read from byte 6 up to byte 11.
        lineNumber.assign(
            withoutLeadingBlanks(prefix.substr(prefix.size() - 7, 6)));
        return;
      default:
        return;
    }
  }
};

// The column is written even when no origin is known yet, so that the words of each row stay in
// the same columns. The colon appears just when there is a line number.
void appendInfoColumn(std::string& row, const Origin& origin,
                      const RowFormat& format) {
  if (format.quoteInfoOpen) row += '"';
  row += origin.fileName;
  if (!origin.lineNumber.empty()) {
    row += ':';
    row += origin.lineNumber;
  }
  if (format.quoteInfoClose) row += '"';
  row += format.delimiter;
}

}  // namespace

// The position of a box is the number of its mode, so the order of the enum matters. The first box
// set wins: with boxes 1 and 3 set the result is mode 1.
SpreadsheetMode spreadsheetModeFromBoxes(const std::array<bool, 5>& byMode) {
  for (std::size_t i = 0; i < byMode.size(); ++i) {
    if (byMode[i]) return static_cast<SpreadsheetMode>(i);
  }
  return SpreadsheetMode::TabQuoted;
}

// The number may come from a profile, so the range is checked before the cast; anything outside 0
// to 4 becomes TabQuoted.
SpreadsheetMode spreadsheetModeFromInt(int value) {
  if (value < 0 || value > 4) return SpreadsheetMode::TabQuoted;
  return static_cast<SpreadsheetMode>(value);
}

SpreadsheetOptions loadSpreadsheetOptions(const settings::Profile& profile) {
  SpreadsheetOptions options;
  options.mode =
      spreadsheetModeFromInt(profile.GetProfileInt("SpreadSheet", "Mode", 0));
  options.tagInfo = profile.GetProfileInt("SpreadSheet", "TagInfo", 0) == 1;
  return options;
}

void saveSpreadsheetOptions(settings::Profile& profile,
                            const SpreadsheetOptions& options) {
  profile.WriteProfileInt("SpreadSheet", "Mode",
                          static_cast<int>(options.mode));
  profile.WriteProfileInt("SpreadSheet", "TagInfo", options.tagInfo ? 1 : 0);
}

// Everything a row depends on, the carried origin included. `words` holds the result of the last
// find, so it is valid for one line at a time.
struct SpreadsheetRowMaker::State {
  RowFormat format;
  std::size_t offset;
  int prefixFormat;
  bool tagInfo;
  WordReading reading;
  text::WordsNearKeyword words;
  Origin origin;
};

// `kw1Column` counts from 1 and the offset from 0: column 41 gives offset 40, and columns of 1 or
// less give 0. The mode passes through an int so that a value outside the enum falls back to
// TabQuoted.
SpreadsheetRowMaker::SpreadsheetRowMaker(SpreadsheetMode mode, int kw1Column,
                                         int prefixFormat, bool tagInfo, WordReading reading)
    : state_(std::make_unique<State>(State{
          rowFormat(spreadsheetModeFromInt(static_cast<int>(mode))),
          kw1Column > 1 ? static_cast<std::size_t>(kw1Column - 1) : 0, prefixFormat, tagInfo,
          std::move(reading), {}, {}})) {}

// A copy gets a State of its own with the origin reached so far; from then on the two can be used
// independently.
SpreadsheetRowMaker::SpreadsheetRowMaker(const SpreadsheetRowMaker& other)
    : state_(std::make_unique<State>(*other.state_)) {}

SpreadsheetRowMaker& SpreadsheetRowMaker::operator=(const SpreadsheetRowMaker& other) {
  if (this != &other) *state_ = *other.state_;
  return *this;
}

// Moving leaves the source without a State, so it must not be copied or asked for rows until
// another maker is assigned to it by move. These members are defined here because unique_ptr needs
// the complete State to destroy it.
SpreadsheetRowMaker::SpreadsheetRowMaker(SpreadsheetRowMaker&&) noexcept = default;
SpreadsheetRowMaker& SpreadsheetRowMaker::operator=(SpreadsheetRowMaker&&) noexcept = default;
SpreadsheetRowMaker::~SpreadsheetRowMaker() = default;

// Appends one row and returns true; a separator only updates the origin, leaves `out` as it was
// and returns false.
bool SpreadsheetRowMaker::appendRow(std::string& out, std::string_view line) {
  State& s = *state_;
  if (search::isSeparatorLine(line)) {
    s.origin.takeFromSeparator(line);
    return false;
  }
  // Lines without a prefix never carry the marker as such: a " | " in
  // their text is text.
  const search::LinePrefix split = search::splitPrefix(line, s.prefixFormat);
  const std::string_view textPart = split.text;
  // The text starts where the line does exactly when no prefix was split off. Without this test an
  // empty prefix would wipe the number carried in format 0 or the name in format 11.
  const bool hasPrefix = split.text.data() != line.data();
  if (hasPrefix && s.tagInfo) s.origin.takeFromPrefix(split.prefix, s.prefixFormat);

  // find must come before the word calls below, which read what it found in this line. The offset
  // counts from the start of the text part, not of the whole line.
  s.words.find(s.reading.model, false, s.offset,
               keyword1Extent(s.reading, textPart, s.offset), textPart);
  if (s.tagInfo) appendInfoColumn(out, s.origin, s.format);
  // Position 0 is the keyword, negative positions lie to its left, which makes eleven columns. The
  // last one ends the row with CR LF in place of the delimiter.
  for (int p = -kWordsEachSide; p <= kWordsEachSide; ++p) {
    out += s.format.open;
    out += s.words.word(p);
    out += s.format.close;
    out += p == kWordsEachSide ? std::string_view("\r\n") : s.format.delimiter;
  }
  return true;
}

// Updates the origin just as appendRow does, but without looking for words, so a copy made
// afterwards writes the same info column. Without tagInfo no row shows the origin, and prefixes
// need not be split.
void SpreadsheetRowMaker::passOver(std::string_view line) {
  State& s = *state_;
  if (search::isSeparatorLine(line)) {
    s.origin.takeFromSeparator(line);
    return;
  }
  if (!s.tagInfo) return;
  const search::LinePrefix split = search::splitPrefix(line, s.prefixFormat);
  if (split.text.data() != line.data()) s.origin.takeFromPrefix(split.prefix, s.prefixFormat);
}

void SpreadsheetLineRows::line(std::string& out, std::size_t index) {
  if (!output_) {
    maker_.appendRow(out, lines_[index]);
    return;
  }
  // The row is made apart first, so that `output_` sees it whole and is not called for a
  // separator.
  row_.clear();
  if (maker_.appendRow(row_, lines_[index])) output_(out, row_);
}

namespace {

// Hands every row to add(std::string_view) as soon as it is made, so that
// rows are held once.
template <typename Add>
void convertLines(LineSpan lines, SpreadsheetRowMaker maker, search::RunControl* control,
                  Add add) {
  // One buffer serves all rows, so the view given to `add` is good only during that call and must
  // be copied to be kept.
  std::string row;
  for (std::string_view line : lines) {
    if (control != nullptr) control->PumpOneMessage();
    row.clear();
    if (maker.appendRow(row, line)) add(std::string_view(row));
  }
}

}  // namespace

// Expects a concordance line, as separators are not told apart here. Index 0 is the fifth word to
// the left, 5 the keyword and 10 the fifth word to the right.
std::array<std::string, 11> spreadsheetWords(std::string_view line, int kw1Column,
                                             int prefixFormat, const WordReading& reading) {
  const std::size_t offset =
      kw1Column > 1 ? static_cast<std::size_t>(kw1Column - 1) : 0;
  const std::string_view textPart = search::splitPrefix(line, prefixFormat).text;
  text::WordsNearKeyword words;
  words.find(reading.model, false, offset, keyword1Extent(reading, textPart, offset),
             textPart);
  std::array<std::string, 11> found;
  for (int p = -kWordsEachSide; p <= kWordsEachSide; ++p)
    found[static_cast<std::size_t>(p + kWordsEachSide)] = std::string(words.word(p));
  return found;
}

// Gives the number of rows a conversion will make, since separators are the lines for which
// appendRow makes none.
std::size_t spreadsheetRowCount(LineSpan lines) {
  std::size_t rows = 0;
  for (std::string_view line : lines) rows += search::isSeparatorLine(line) ? 0 : 1;
  return rows;
}

std::vector<std::string> convertLinesToSpreadsheet(
    LineSpan lines, SpreadsheetMode mode, int kw1Column,
    int prefixFormat, bool tagInfo, search::RunControl* control,
    const WordReading& reading) {
  std::vector<std::string> rows;
  convertLines(lines, SpreadsheetRowMaker(mode, kw1Column, prefixFormat, tagInfo, reading),
               control, [&rows](std::string_view row) { rows.emplace_back(row); });
  return rows;
}

// Only tagInfo is taken from the stored spreadsheet options; the mode is the caller's, even if the
// profile holds another.
SpreadsheetRowMaker documentRowMaker(SpreadsheetMode mode, int kw1Column, int prefixFormat,
                                     const settings::Profile& profile,
                                     std::string_view keyword1) {
  return SpreadsheetRowMaker(
      mode, kw1Column, prefixFormat, loadSpreadsheetOptions(profile).tagInfo,
      WordReading{search::wordModelRule(profile), std::string(keyword1)});
}

bool ConvertToSpreadsheet(CMzrwDoc& doc, SpreadsheetMode mode, int kw1Column,
                          int prefixFormat, const settings::Profile& profile,
                          search::RunControl* control, std::string_view keyword1,
                          bool keepRows) {
  // The source kind is read before the document switches to Spreadsheet. Other kinds are refused
  // with the document unchanged.
  const ResultKind source = doc.currentKind();
  if (source != ResultKind::SearchResult && source != ResultKind::Extracted &&
      source != ResultKind::Sorted)
    return false;
  // Without `keepRows` the builder stays empty, yet the document still switches to the spreadsheet
  // kind and counts as modified.
  CExStringList::Builder rows;
  if (keepRows)
      convertLines(doc.results(source),
                 documentRowMaker(mode, kw1Column, prefixFormat, profile, keyword1), control,
                 [&rows](std::string_view row) { rows.append(row); });
  doc.results(ResultKind::Spreadsheet).commit(std::move(rows));
  doc.SetCurrentKind(ResultKind::Spreadsheet);
  doc.setModified(true);
  return true;
}

}  // namespace mzrw::document
