// The entry point of the plot writer module, the shared library that mzrw-cli
// loads only for --plot: Qt is then needed only by a run that draws, and
// every other run starts without it (and within an address-space limit Qt's
// libraries alone would exceed).
#pragma once

#include <cstddef>

#include "document/dispersion.h"

namespace mzrw::view {

inline constexpr const char* kPlotWriterFileName = "libmzrw-plot.so";
inline constexpr const char* kPlotWriterEntryName = "mzrwWriteDispersionPlot";

// Writes the plot of `dispersion` to `nativePath` (UTF-8), `title` UTF-8.
// Returns 1 on success, else 0 with a NUL-terminated reason in `error`
// (at most `errorSize` bytes). The module is built with the program from
// the same sources, so the types cross unchanged.
using PlotWriterFunction = int (*)(const document::Dispersion* dispersion,
                                   const char* nativePath, const char* title, char* error,
                                   std::size_t errorSize);

}  // namespace mzrw::view
