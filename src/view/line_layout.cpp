/*
 * Splits a stored line into cells with screen columns, and groups the cells into runs that are
 * drawn alike. Both layouts walk the bytes piece by piece, cutting at tabs or at ESC bytes, and
 * carry the column from the last cell of one piece to the next. The line end is dropped first, and
 * cellsOf counts columns over the same shortened bytes, so its spans match the ESC layout.
 */
#include "view/line_layout.h"

#include <algorithm>
#include <cassert>

namespace mzrw::view {
namespace {

constexpr char kEsc = 27;

void layoutSpreadsheetLine(std::string_view bytes, int tabWidth,
                           std::size_t stopColumn, LineLayout& out) {
  std::size_t column = 0;
  while (!bytes.empty() && column < stopColumn) {
    const std::size_t tab = bytes.find('\t');
    const std::string_view piece = bytes.substr(0, tab);
    const std::size_t before = out.cells.size();
    appendCells(piece, column, stopColumn, out.cells);
    // A piece that added no cells leaves the column where it was.
    for (std::size_t i = before; i < out.cells.size(); ++i)
      column = out.cells[i].column + out.cells[i].columns;
    if (tab == std::string_view::npos) break;
    ScreenCell cell;
    cell.tab = true;
    cell.column = static_cast<std::uint32_t>(column);
    // The tab becomes one cell as wide as the gap: at column 5 with width 4 the stop is 8 and the
    // cell takes 3 columns. It is not cut at stopColumn.
    const std::size_t stop = nextTabStop(column, tabWidth);
    cell.columns = static_cast<std::uint16_t>(stop - column);
    out.cells.push_back(cell);
    column = stop;
    bytes.remove_prefix(tab + 1);
  }
  if (!out.cells.empty()) out.runs.push_back({0, out.cells.size(), false});
}

}  // namespace

// A column already on a stop moves a full width on: 8 with width 8 gives 16. The width must be
// positive, as it divides.
std::size_t nextTabStop(std::size_t column, int tabWidth) {
  assert(tabWidth > 0);
  const auto width = static_cast<std::size_t>(tabWidth);
  return (column / width + 1) * width;
}

CellSpan cellsOf(std::string_view stored, const document::ByteSpan& bytes) {
  const std::string_view drawn = drawnBytes(stored);
  // Both ends are clamped, so a span reaching into the line end or past it is shortened, down to a
  // count of 0.
  const std::size_t start = std::min(bytes.offset, drawn.size());
  const std::size_t end = std::min(bytes.offset + bytes.length, drawn.size());
  auto columns = [&drawn](std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) count += drawn[i] == kEsc ? 0 : 1;
    return count;
  };
  // For a, b, ESC, c, d with offset 3 and length 2 this gives first 2 and count 2.
  return {columns(0, start), columns(start, end)};
}

std::string_view drawnBytes(std::string_view stored) {
  // Only the pair is removed; a lone CR or LF stays in the line.
  if (stored.size() >= 2 && stored.substr(stored.size() - 2) == "\r\n")
    stored.remove_suffix(2);
  return stored;
}

void layoutLine(std::string_view stored, bool spreadsheet, int tabWidth,
                std::size_t stopColumn, LineLayout& out) {
  out.clear();
  std::string_view bytes = drawnBytes(stored);
  if (spreadsheet) {
    layoutSpreadsheetLine(bytes, tabWidth, stopColumn, out);
    return;
  }
  std::size_t column = 0;
  bool highlight = false;
  for (;;) {
    const std::size_t esc = bytes.find(kEsc);
    const std::string_view piece = bytes.substr(0, esc);
    const std::size_t before = out.cells.size();
    appendCells(piece, column, stopColumn, out.cells);
    // An empty piece makes no run, yet the highlight still flips below: a line starting with ESC
    // begins highlighted at column 0.
    if (out.cells.size() > before) {
      out.runs.push_back({before, out.cells.size() - before, highlight});
      const ScreenCell& last = out.cells.back();
      column = last.column + last.columns;
    }
    if (esc == std::string_view::npos || column >= stopColumn) return;
    highlight = !highlight;
    bytes.remove_prefix(esc + 1);
  }
}

}  // namespace mzrw::view
