// The whole target list of a search in the order it visits them: the
// target specification and response file, then every further
// specification, with what could not be listed. The search, its listing
// command and its parts take the list from here, so they agree on every
// position.
#pragma once

#include <string>
#include <vector>

#include "search/kwic_run.h"
#include "search/target_files.h"

namespace mzrw::search {

struct RunTargets {
  TargetFileList files;
  std::vector<bool> walkedOther;  // TargetCollection::walkedOther
  bool listingFailed = false;
  std::string listingError;
  bool responseFileOpened = false;
  std::string responseError;
  std::vector<UnreadTarget> openFailures;
  std::vector<UnreadTarget> folderFailures;
  std::vector<LeftOutTarget> leftOut;

  bool isWalkedOther(std::size_t index) const {
    return index < walkedOther.size() && walkedOther[index];
  }
};

// `recurse`: Options/Subdir. A failed listing of the target directory
// leaves out its files and the response file's.
RunTargets CollectRunTargets(const platform::DriveTable& drives,
                             const SearchTargets& targets, bool recurse,
                             RunControl& control);

}  // namespace mzrw::search
