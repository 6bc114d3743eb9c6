// Target collection with a response file made of the input: every name a
// line gives is kept, none is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/drive_table.h"
#include "search/target_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string& root = mzrw::fuzz::scratchFolder();
  mzrw::fuzz::writeFile(root + "/LIST.RSP", bytes);
  mzrw::platform::DriveTable drives;
  drives.setRoot(4, root);

  const mzrw::search::TargetCollection collected =
      mzrw::search::CollectTargetFiles(drives, {}, false, "D:\\LIST.RSP");
  if (!collected.responseFileOpened) std::abort();
  for (const std::string& name : collected.files) {
    if (name.empty()) std::abort();
  }
  // Each line on its own gives names that are never empty either.
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    const std::string_view line = rest.substr(0, lf);
    for (const std::string& name : mzrw::search::SplitResponseLine(line)) {
      if (name.empty()) std::abort();
    }
    if (lf == std::string_view::npos) break;
    rest.remove_prefix(lf + 1);
  }
  return 0;
}
