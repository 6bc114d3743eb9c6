#include "document/mzrw_doc.h"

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
  ++searchLineCount_;
  return true;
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
    searchMarks_.note(count - 1, kind, path);
  } catch (const std::bad_alloc&) {
    searchMarks_.forget();
  }
}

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
  SaveTitle();
  title_ = savedTitle_;
  title_ += "   ";
  title_ += text;
  titleObserver_.notify();
}

}  // namespace mzrw::document
