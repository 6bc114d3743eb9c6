// How the bytes of a stored line become screen cells: one column per byte,
// so a double-byte character takes two. Bytes with no Unicode form keep
// their columns and are marked for a visible stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mzrw::view {

struct ScreenCell {
  char16_t ch = u' ';       // what to draw (ignored when `replaced`)
  std::uint32_t column = 0;  // first column, counted in bytes from the start
  std::uint16_t columns = 1;  // 1 or 2; a tab up to the next stop
  bool replaced = false;     // no Unicode form: draw the stand-in box
  bool tab = false;          // a tab of the spreadsheet display
};

// The Unicode form of one CP932 character, or 0 when it has none (unassigned
// codes, invalid pairs, the user-defined area). Single bytes are given as
// `code` < 0x100, double-byte characters as lead * 256 + trail.
char16_t cp932ToUnicode(std::uint16_t code);

// Appends the cells of `bytes` (no line end) to `out`, starting at column
// `firstColumn`, and stops after the cell that reaches `stopColumn`.
// Control bytes (tab and ESC included) are blanks of one column; the
// caller handles tabs and ESC where they mean something.
void appendCells(std::string_view bytes, std::size_t firstColumn,
                 std::size_t stopColumn, std::vector<ScreenCell>& out);

}  // namespace mzrw::view
