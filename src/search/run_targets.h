// The whole target list of a search in the order it visits them: the
// target specification and response file, then every further
// specification, with what could not be listed. The search, its listing
// command and its parts take the list from here, so they agree on every
// position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/kwic_run.h"
#include "search/target_files.h"

namespace mzrw::search {

struct RunTargets {
  TargetFileList files;
  std::vector<bool> walkedOther;  // TargetCollection::walkedOther
  // TargetCollection::nativePaths; empty (or shorter than `files`) for a
  // list read back, whose files are resolved when they are opened.
  std::vector<std::string> nativePaths;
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

// The list alone as bytes, so that the parts of a search over millions of
// files need not walk the tree again: a header line, then per target its
// flag (1: walked, but no regular file), its length and its CP932 bytes.
std::string EncodeTargetList(const RunTargets& targets);
// False (with `targets` empty) when the bytes are no whole list.
bool DecodeTargetList(std::string_view bytes, RunTargets& targets);
// The same from a file; false with the reason (UTF-8) in `error`.
bool ReadTargetList(const std::string& nativePath, RunTargets& targets, std::string& error);

}  // namespace mzrw::search
