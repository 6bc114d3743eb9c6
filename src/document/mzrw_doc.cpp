/*
 * Fills the result sets and keeps the state around them in step: the count held against the line
 * cap, the marks of the search lines, the modified and out-of-memory flags, and the title. Search
 * lines arrive singly through AddSearchLine, with noteSearchLine marking the one just stored, or
 * in a batch through AddSearchLines, which does both. The other sets have no cap. Running out of
 * memory while adding lines becomes a flag and a false or smaller return value, while losing the
 * marks loses no line.
 */
#include "document/mzrw_doc.h"

#include <algorithm>
#include <new>
#include <utility>

namespace mzrw::document {

std::string_view resultKindName(ResultKind kind) {
  switch (kind) {
    case ResultKind::SearchResult: return "SearchResult";
    case ResultKind::Extracted: return "Extracted";
    case ResultKind::Sorted: return "Sorted";
    case ResultKind::Colloq: return "Colloq";
    case ResultKind::Spreadsheet: return "Spreadsheet";
    case ResultKind::WordList: return "WordList";
  }
  // Reached only for a value outside the enumerators, which a cast can produce.
  return {};
}

std::optional<ResultKind> resultKindFromInt(int value) {
  if (value < 0 || value >= kResultKindCount) return std::nullopt;
  return static_cast<ResultKind>(value);
}

bool CMzrwDoc::addTo(ResultKind kind, std::string&& line) {
  try {
    results(kind).AddTail(line);
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
    return false;
  }
  modified_ = true;
  return true;
}

bool CMzrwDoc::AddSearchLine(std::string& line) {
  if (searchLineCount_ >= lineCap_) return false;
  try {
    line += "\r\n";
    results(ResultKind::SearchResult).AddTail(line);
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
    return false;
  }
  modified_ = true;
  // Counted only once the line is stored, so a failed attempt uses up none of the cap.
  ++searchLineCount_;
  return true;
}

std::size_t CMzrwDoc::AddSearchLines(search::SearchLineBatch& batch, std::size_t count,
                                     std::string_view path) {
  // Below this the lines are copied: a buffer of its own per small file
  // would cost more than its lines, and copying them costs little.
  constexpr std::size_t kKeptWhole = 64 * 1024;
  // Lines beyond the cap are dropped from the batch's end: with a cap of 65535 and 65000 lines
  // accepted, at most 535 are taken.
  count = std::min(count, searchLineRoom());
  CExStringList& set = results(ResultKind::SearchResult);
  const std::size_t first = set.GetCount();
  std::size_t bytes = 0;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The 2 is for the "\r\n" that is stored with each line.
    const std::size_t length = batch.line(i).size() + 2;
    bytes += length;
    longest = std::max(longest, length);
  }
  std::size_t added = 0;
  try {
    // Lengths are handed over as 32-bit numbers, so a batch with a longer line is copied whatever
    // its size. Otherwise 1000 lines of 60 bytes make 62000 bytes and are copied, while 1100 make
    // 68200 and are kept whole.
    if (bytes < kKeptWhole || longest > UINT32_MAX) {
      // Each line is followed by its "\r\n" in the batch: stored from there.
      for (; added < count; ++added) {
        const std::string_view line = batch.line(added);
        set.AddTail({line.data(), line.size() + 2});
      }
    } else {
      // The lengths are collected before takeText gives the text away, as they are read from the
      // batch's lines.
      batchLengths_.clear();
      batchLengths_.reserve(count);
      for (std::size_t i = 0; i < count; ++i)
        batchLengths_.push_back(static_cast<std::uint32_t>(batch.line(i).size() + 2));
      set.AddTailAll(batch.takeText(count), batchLengths_);
      added = count;
    }
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
  }
  // When copying fails midway, `added` holds the lines already stored, and these are still counted
  // and marked below.
  if (added == 0) return 0;
  modified_ = true;
  searchLineCount_ += static_cast<std::uint32_t>(added);
  try {
    // `first` is the set's size before the batch, so line i of the batch is line first + i of the
    // set.
    for (std::size_t i = 0; i < added; ++i) searchMarks_.note(first + i, batch.kind(i), path);
  } catch (const std::bad_alloc&) {
    searchMarks_.forget();
  }
  return added;
}

bool CMzrwDoc::AddExtractedLine(std::string line) {
  return addTo(ResultKind::Extracted, std::move(line));
}

bool CMzrwDoc::AddSortedLine(std::string line) {
  return addTo(ResultKind::Sorted, std::move(line));
}

bool CMzrwDoc::AddColloqLine(std::string line) {
  return addTo(ResultKind::Colloq, std::move(line));
}

bool CMzrwDoc::AddSpreadsheetLine(std::string line) {
  return addTo(ResultKind::Spreadsheet, std::move(line));
}

void CMzrwDoc::setWordList(CExStringList list) noexcept {
  results(ResultKind::WordList) = std::move(list);
  modified_ = true;
}

void CMzrwDoc::noteSearchLine(search::LineKind kind, std::string_view path) {
  const std::size_t count = results(ResultKind::SearchResult).GetCount();
  try {
    // The line must already be stored, since the mark goes to the last line of the set.
    searchMarks_.note(count - 1, kind, path);
  } catch (const std::bad_alloc&) {
    searchMarks_.forget();
  }
}

// The line cap, the saved search state and the title are left alone.
void CMzrwDoc::ClearResults() {
  for (CExStringList& set : sets_) set.RemoveAll();
  searchMarks_.clear();
  searchLineCount_ = 0;
  modified_ = false;
  outOfMemory_ = false;
}

std::uint64_t CMzrwDoc::totalLineCount() const {
  std::uint64_t lines = 0;
  for (const CExStringList& set : sets_) lines += set.GetCount();
  return lines;
}

void CMzrwDoc::SetSearchInfo(std::int16_t kw1Column, std::int16_t searchType,
                             std::string_view keyword1,
                             std::string_view keyword2,
                             const ViewStateBlock& viewState,
                             std::int16_t prefixFormat) {
  searchInfo_.kw1Column = kw1Column;
  searchInfo_.searchType = searchType;
  searchInfo_.keyword1.assign(keyword1);
  searchInfo_.keyword2.assign(keyword2);
  searchInfo_.viewState = viewState;
  searchInfo_.prefixFormat = prefixFormat;
  workFileMode_ = true;
}

void CMzrwDoc::SetTitleSuffix(std::string_view text) {
  // Each call saves the title as it stands, so RestoreTitle must come between two calls or the
  // suffixes pile up. `text` must not be a view of title_, which is overwritten before `text` is
  // read.
  SaveTitle();
  title_ = savedTitle_;
  title_ += "   ";
  title_ += text;
  titleObserver_.notify();
}

}  // namespace mzrw::document
