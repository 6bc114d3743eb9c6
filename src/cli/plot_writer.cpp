#include "cli/plot_writer.h"

#include <dlfcn.h>

#include "document/addon_loader.h"
#include "view/plot/plot_writer_entry.h"

namespace mzrw::cli {

bool writePlotFile(const std::string& nativePath, const document::Dispersion& dispersion,
                   std::string_view title, std::string& error) {
  const std::string folder = document::programDirectory();
  if (folder.empty()) {
    error = "the program's folder, where the plot writer lies, cannot be found";
    return false;
  }
  // A path with a slash: only the copy beside the program is ever loaded.
  const std::string path = folder + (folder.ends_with('/') ? "" : "/") + view::kPlotWriterFileName;
  // Never closed: Qt's libraries register exit handlers of their own.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = ::dlerror();
    error = std::string("the plot writer could not be loaded: ") +
            (reason ? reason : path.c_str());
    return false;
  }
  auto write = reinterpret_cast<view::PlotWriterFunction>(
      ::dlsym(module, view::kPlotWriterEntryName));
  if (write == nullptr) {
    error = path + ": no entry " + view::kPlotWriterEntryName;
    return false;
  }
  char reason[512] = {};
  if (write(&dispersion, nativePath.c_str(), std::string(title).c_str(), reason,
            sizeof reason) == 1)
    return true;
  error = reason;
  return false;
}

}  // namespace mzrw::cli
