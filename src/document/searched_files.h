// The files of finished searches listed once more, as the search listed
// them, and their words counted: what the association measures weigh the
// words of a concordance against.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "search/kwic_run.h"
#include "search/target_files.h"

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

class WordFrequencies;

struct SearchedFiles {
  // In the order the searches listed them; a file of an earlier search is
  // not listed again.
  search::TargetFileList files;
  bool listed = true;  // false: a target directory could not be listed at all
  // One line (UTF-8) per target that could not be listed or read.
  std::vector<std::string> problems;
};

// The files of every search in `searches`, with Options/Subdir as the
// search reads it.
SearchedFiles collectSearchedFiles(const platform::DriveTable& drives,
                                   const settings::Profile& profile,
                                   std::span<const search::SearchTargets> searches,
                                   search::RunControl* control = nullptr);

struct SearchedWordCount {
  bool listed = true;
  std::vector<std::string> problems;  // listing first, then files not read
  bool stopped = false;
};

// Counts every word of the searched files into `counts`, each file read in
// the encoding the search reads it in, on up to `threads` workers (0: one
// per core the process may use).
SearchedWordCount countSearchedWords(const platform::DriveTable& drives,
                                     const settings::Profile& profile,
                                     std::span<const search::SearchTargets> searches,
                                     WordFrequencies& counts,
                                     search::RunControl* control = nullptr,
                                     unsigned threads = 0);

}  // namespace mzrw::document
