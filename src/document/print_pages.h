// How a result set falls into printed pages: the values of section Print,
// and the pages the records fill, given each record's wrapped line count.
// The page starts are found once per print job, so page n costs no more
// than page 1 however many pages come before it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

struct PrintSettings {
  int linesPerPage = 50;  // Line
  int columns = 70;       // Column
  int offset = 0;         // Offset, in average character widths
  int maxPage = 10;       // MaxPage
  bool pageNumber = false;  // PageNum: the page header is printed only when set
  int top = 0;   // Top: horizontal position, hundredths of an inch
  int left = 0;  // Left: vertical position of the header, hundredths of an inch

  static PrintSettings read(const settings::Profile& profile);
};

// The texts dialog 142 edits, as stored (defaults where a key is missing).
struct PrintOptionTexts {
  std::string offset;
  std::string lines;
  std::string columns;
  std::string maxPage;
  bool pageNumber = false;

  static PrintOptionTexts read(const settings::Profile& profile);
  // PageNum, then Offset, MaxPage, Column and Line, in this order.
  void write(settings::Profile& profile) const;
};

// An offset the dialog accepts: 0 to 20 columns.
bool printOffsetAllowed(std::string_view text);

// A stored line without its CR LF.
std::string_view printRecord(std::string_view storedLine);

struct PageBounds {
  // Page p (0-based) holds records bounds[p] to bounds[p + 1] - 1; there is
  // always at least one page.
  std::vector<std::size_t> bounds;

  std::size_t pageCount() const { return bounds.size() - 1; }
  std::size_t firstRecord(std::size_t page) const { return bounds[page]; }
  std::size_t endRecord(std::size_t page) const { return bounds[page + 1]; }
};

// Lays `recordCount` records out on pages of `linesPerPage` lines: a record
// joins the page while the page's count plus its own line count stays below
// `linesPerPage`; the first that does not begins the next page. A record too
// tall for any page is put alone on a page of its own at the top, so that it
// is printed rather than lost. Pages stop at `maxPage` or when every record
// is placed; with `linesPerPage` 0 or less no record is placed and every
// page up to `maxPage` is empty. `lineCount` is asked once per record, and
// only for the records the pages reach.
PageBounds paginateRecords(std::size_t recordCount,
                           const std::function<int(std::size_t)>& lineCount,
                           int linesPerPage, int maxPage);

}  // namespace mzrw::document
