// Where each piece of a stored line goes on the screen, in columns: the
// pieces between ESC bytes alternate normal and highlighted, starting with
// normal; the spreadsheet display expands tabs instead.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "document/keyword1_span.h"
#include "view/screen_cells.h"

namespace mzrw::view {

struct LineRun {
  std::size_t firstCell = 0;
  std::size_t cellCount = 0;
  bool highlight = false;
};

struct LineLayout {
  std::vector<ScreenCell> cells;
  std::vector<LineRun> runs;
  void clear() {
    cells.clear();
    runs.clear();
  }
};

// Tab stops of the spreadsheet display lie at multiples of the tab width;
// a tab moves to the next one.
std::size_t nextTabStop(std::size_t column, int tabWidth);

// Lays out `stored` (its CR LF is not drawn) up to the cell that reaches
// `stopColumn`; ESC bytes take no column.
void layoutLine(std::string_view stored, bool spreadsheet, int tabWidth,
                std::size_t stopColumn, LineLayout& out);

// The screen columns of a stretch of a stored line (not of the spreadsheet
// display): every byte takes one column but ESC bytes, which take none.
struct CellSpan {
  std::size_t first = 0;
  std::size_t count = 0;
  bool operator==(const CellSpan&) const = default;
};
CellSpan cellsOf(std::string_view stored, const document::ByteSpan& bytes);

// The stored line without its line end.
std::string_view drawnBytes(std::string_view stored);

}  // namespace mzrw::view
