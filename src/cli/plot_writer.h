// --plot: the dispersion plot drawn by the plot writer module, loaded from
// the program's own folder only when a plot is asked for.
#pragma once

#include <string>
#include <string_view>

#include "document/dispersion.h"

namespace mzrw::cli {

// False with the reason in `error` when the module cannot be loaded or the
// plot not written.
bool writePlotFile(const std::string& nativePath, const document::Dispersion& dispersion,
                   std::string_view title, std::string& error);

}  // namespace mzrw::cli
