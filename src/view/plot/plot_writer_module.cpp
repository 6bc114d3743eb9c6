// The plot writer module's one export (see plot_writer_entry.h).
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "view/plot/plot_file.h"
#include "view/plot/plot_writer_entry.h"

namespace {

// Copies at most errorSize - 1 bytes so that the closing NUL fits: with errorSize 8, "out of
// memory" arrives as "out of ". A null or zero-sized buffer is left alone, as errorSize - 1 would
// wrap round at 0.
void copyReason(const std::string& reason, char* error, std::size_t errorSize) {
  if (error == nullptr || errorSize == 0) return;
  const std::size_t n = std::min(reason.size(), errorSize - 1);
  std::memcpy(error, reason.data(), n);
  error[n] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int mzrwWriteDispersionPlot(
    const mzrw::document::Dispersion* dispersion, const char* nativePath, const char* title,
    char* error, std::size_t errorSize) {
  // A C-linkage name carries no parameter types, so a signature drifting from the caller's pointer
  // type must fail the build here.
  static_assert(std::is_same_v<decltype(&mzrwWriteDispersionPlot),
                               mzrw::view::PlotWriterFunction>);
  std::string reason;
  try {
    if (mzrw::view::writeDispersionPlot(nativePath, *dispersion, title, &reason)) return 1;
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  }
  copyReason(reason, error, errorSize);
  return 0;
}
