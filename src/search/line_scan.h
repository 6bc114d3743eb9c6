// Counting lines of a buffer without reading them one by one: the fast
// engine moves past text that cannot hold a hit this way.
#pragma once

#include <cstddef>

namespace mzrw::search {

struct PlainLines {
  std::size_t lines = 0;  // whole lines counted
  std::size_t end = 0;    // bytes they take, from the start
};

// The plain lines at the start of `data`: each ends with a line feed, is at
// most `maxLine` bytes long with it and holds no zero byte, so the line
// reader would take each as one piece and none as a one-byte read. Stops
// before the first line that is not plain, or the last incomplete one.
PlainLines countPlainLines(const char* data, std::size_t size,
                           std::size_t maxLine);

// The same from `start`, a line start up to which `lines` plain lines were
// counted already.
PlainLines countPlainLinesFrom(const char* data, std::size_t size,
                               std::size_t maxLine, PlainLines counted);

// Whether this processor runs the 32-byte forms of the scans.
bool haveAvx2();

}  // namespace mzrw::search
