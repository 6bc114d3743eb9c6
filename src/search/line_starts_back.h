// Walking back over whole lines of a buffer: where the window must begin
// reading so that the lines before a possible hit are in it.
#pragma once

#include <cstddef>
#include <string_view>

namespace mzrw::search {

// The start of the line `lines` lines before the one that holds byte `at`
// (`lines` 0: that line's own start), or 0 when the buffer begins first.
// `at` may be data.size(). A line start is 0 or the byte after a line feed.
std::size_t lineStartLinesBack(std::string_view data, std::size_t at, int lines);

// The same, with the places of the line feeds passed on the way, nearest
// `at` first: feeds[i] for i < feedCount (at most lines + 1 of them);
// `lines` at most kMaxLines.
struct LinesBack {
  static constexpr int kMaxLines = 7;
  std::size_t start = 0;
  int feedCount = 0;
  std::size_t feeds[kMaxLines + 1] = {};
};
LinesBack linesBack(std::string_view data, std::size_t at, int lines);

}  // namespace mzrw::search
