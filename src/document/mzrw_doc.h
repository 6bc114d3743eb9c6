// The result document: the result sets, the kind shown, the search state a
// work file keeps, and the title a long task decorates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/ex_string_list.h"
#include "document/search_line_marks.h"
#include "search/search_sink.h"

namespace mzrw::document {

enum class ResultKind : std::int16_t {
  SearchResult = 0,
  Extracted = 1,
  Sorted = 2,
  Colloq = 3,
  Spreadsheet = 4,
  WordList = 5,  // every word of chosen files, made apart from the search
};
constexpr int kResultKindCount = 6;
// The sets a work file stores and the save options name one by one: the
// word list, made from files rather than from the search, is neither.
constexpr int kStoredKindCount = 5;

// "SearchResult", "Extracted", "Sorted", "Colloq", "Spreadsheet" (also the
// keys of the save options), "WordList".
std::string_view resultKindName(ResultKind kind);
// nullopt outside 0..5.
std::optional<ResultKind> resultKindFromInt(int value);
constexpr int toInt(ResultKind kind) { return static_cast<int>(kind); }

// Words 0..20 kind history (newest first), 21 refine done, 22 sort done,
// 23 collocation done, 24 conversion done, 25 and 26 further view words.
constexpr std::size_t kViewStateWords = 27;
using ViewStateBlock = std::array<std::int16_t, kViewStateWords>;

// What a work file keeps of the view's search besides the result sets.
struct SavedSearchState {
  std::int16_t kw1Column = 0;
  std::int16_t searchType = 0;
  ViewStateBlock viewState{};
  std::string keyword1;
  std::string keyword2;
  std::uint16_t reserved = 0;  // written back as read
  std::int16_t prefixFormat = 0;

  bool operator==(const SavedSearchState&) const = default;
};

constexpr std::uint32_t kDefaultLineCap = 65535;

class CMzrwDoc : public search::SearchSink {
 public:
  CMzrwDoc() = default;
  CMzrwDoc(CMzrwDoc&&) = default;
  CMzrwDoc& operator=(CMzrwDoc&&) = default;

  CExStringList& results(ResultKind kind) { return sets_[index(kind)]; }
  const CExStringList& results(ResultKind kind) const {
    return sets_[index(kind)];
  }

  // search::SearchSink. The cap bounds the lines accepted since the last
  // ClearResults.
  void setLineCap(std::uint32_t cap) override { lineCap_ = cap; }
  std::uint32_t lineCap() const { return lineCap_; }
  // Appends "\r\n" to `line` and stores it, or refuses at the cap (the line
  // is then left as it was).
  bool AddSearchLine(std::string& line) override;
  std::size_t searchLineRoom() const override {
    return searchLineCount_ < lineCap_ ? lineCap_ - searchLineCount_ : 0;
  }
  // A target's lines at once; a large batch is kept as one buffer.
  std::size_t AddSearchLines(search::SearchLineBatch& batch, std::size_t count,
                             std::string_view path) override;
  // Kept beside the search result; without memory for them the search goes
  // on and the marks say nothing.
  void noteSearchLine(search::LineKind kind, std::string_view path) override;
  // What the search said of the lines of the search result; they hold
  // only while they cover the whole set.
  const SearchLineMarks& searchLineMarks() const { return searchMarks_; }
  std::uint32_t searchLineCount() const { return searchLineCount_; }
  // Lines accepted so far; used when a loaded work file already fills the
  // search result.
  void setSearchLineCount(std::uint32_t count) { searchLineCount_ = count; }

  // True once a line could not be stored for want of memory, until the next
  // ClearResults.
  bool outOfMemory() const override { return outOfMemory_; }
  // Lines held by all the sets.
  std::uint64_t totalLineCount() const;

  // Lines that already end in "\r\n"; no cap. False only when memory runs
  // out.
  bool AddExtractedLine(std::string line);
  bool AddSortedLine(std::string line);
  bool AddColloqLine(std::string line);
  bool AddSpreadsheetLine(std::string line);
  // Puts a whole word list in place of the one held; cannot fail.
  void setWordList(CExStringList list) noexcept;

  void SetCurrentKind(ResultKind kind) { currentKind_ = kind; }
  ResultKind currentKind() const { return currentKind_; }
  const CExStringList& currentResults() const { return results(currentKind_); }

  // Empties every set; the search line count and modified flag go to 0.
  void ClearResults();

  // Copies the view's search state and switches the next store to the work
  // file. The reserved word is kept.
  void SetSearchInfo(std::int16_t kw1Column, std::int16_t searchType,
                     std::string_view keyword1, std::string_view keyword2,
                     const ViewStateBlock& viewState,
                     std::int16_t prefixFormat);
  const SavedSearchState& searchInfo() const { return searchInfo_; }
  void setSearchInfoState(SavedSearchState state) {
    searchInfo_ = std::move(state);
  }

  bool workFileMode() const { return workFileMode_; }
  void setWorkFileMode(bool on) { workFileMode_ = on; }
  std::int16_t formatVersion() const { return formatVersion_; }
  void setFormatVersion(std::int16_t version) { formatVersion_ = version; }

  bool isModified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

  // Window title (UTF-8, for the front end) and file path (native).
  const std::string& title() const { return title_; }
  void setTitle(std::string title) {
    title_ = std::move(title);
    titleObserver_.notify();
  }
  const std::string& savedTitle() const { return savedTitle_; }
  void SaveTitle() { savedTitle_ = title_; }
  void RestoreTitle() {
    title_ = savedTitle_;
    titleObserver_.notify();
  }
  // Saves the title, then shows it followed by three blanks and `text`.
  void SetTitleSuffix(std::string_view text);
  // Called after every change of the title, also those a long task makes
  // from inside the core, so a window can show its progress text. A moved
  // document keeps the observer of the object it is moved into.
  void setTitleObserver(std::function<void()> observer) {
    titleObserver_.observer = std::move(observer);
  }
  const std::string& pathName() const { return pathName_; }
  void setPathName(std::string path) { pathName_ = std::move(path); }

 private:
  static std::size_t index(ResultKind kind) {
    return static_cast<std::size_t>(kind);
  }
  bool addTo(ResultKind kind, std::string&& line);

  std::array<CExStringList, kResultKindCount> sets_;
  SearchLineMarks searchMarks_;
  ResultKind currentKind_ = ResultKind::SearchResult;
  SavedSearchState searchInfo_;
  bool workFileMode_ = false;
  std::int16_t formatVersion_ = 0;
  std::uint32_t searchLineCount_ = 0;
  std::vector<std::uint32_t> batchLengths_;  // reused by AddSearchLines
  std::uint32_t lineCap_ = kDefaultLineCap;
  bool modified_ = false;
  bool outOfMemory_ = false;
  // Not moved with the document: it belongs to whoever shows this object.
  struct TitleObserver {
    TitleObserver() = default;
    TitleObserver(TitleObserver&&) noexcept {}
    TitleObserver& operator=(TitleObserver&&) noexcept { return *this; }
    void notify() const {
      if (observer) observer();
    }
    std::function<void()> observer;
  };

  std::string title_;
  std::string savedTitle_;
  TitleObserver titleObserver_;
  std::string pathName_;
};

}  // namespace mzrw::document
