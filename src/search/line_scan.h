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

// Where the line after the last line feed of data[0, end) begins, given
// that `lines` line feeds lie there: 0 when there are none.
std::size_t lineStartAfter(const char* data, std::size_t end, std::size_t lines);

// The widest vector forms of the scans this processor runs.
enum class VectorWidth { Scalar, Avx2, Avx512 };
VectorWidth vectorWidth();

// Keeps the scans to forms no wider than `widest` (each form can then be
// checked on one machine); the processor's limit still holds.
void limitVectorWidth(VectorWidth widest);

// Whether the scans run the 32-byte forms (AVX2), or the 64-byte ones.
bool haveAvx2();
bool haveAvx512();

}  // namespace mzrw::search
