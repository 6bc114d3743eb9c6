// The KWIC search over all targets: every kept hit of keyword 1 becomes one
// fixed-width concordance line with keyword 1 in the keyword-1 column. The
// positional search is the same run with the positional keyword-2 test.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "search/engine_options.h"
#include "search/positional_match.h"
#include "search/run_outcome.h"
#include "search/search_options.h"

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

class RunControl;
class SearchSink;

// What a search reads besides its input: the settings file for the keys read
// while running (Subdir, Exclude, MaxLine16, section Exclude) and the drives.
struct RunEnvironment {
  const settings::Profile& profile;
  const platform::DriveTable& drives;
};

struct SearchTargets {
  std::string targetSpecification;  // directory + file name; may be empty
  std::string responsePath;         // may be empty
  // Further specifications read after the response file, each collected as
  // the first is: a file's own path, or a folder's "DIR\*" (walked when
  // Subdir is 1).
  std::vector<std::string> moreSpecifications;
  // A part run searches only the targets [partFirst, partFirst + partCount)
  // of the whole list, with the line widths the whole list gives, and ends
  // with its own total line whatever the count option, so that parts merge
  // into the bytes of one run. The whole list's listing problems are left
  // to the run that lists it.
  bool part = false;
  std::size_t partFirst = 0;
  std::size_t partCount = 0;
  // The reader's count of suspicious lines (binary-file detection), which
  // one run carries from file to file, as it stands before the part's first
  // file; a part that met such lines ends its total line with
  // " (carry IN OUT)", so that merge can check that each part began from the
  // count the part before ended with.
  int partCarry = 0;
  // A part's whole target list as EncodeTargetList made it (native path),
  // read instead of walking the tree again; empty: walk it.
  std::string partList;
};

struct KwicRunInput {
  SearchTargets targets;
  std::string keyword1;  // as typed: a word, a phrase or a group name
  std::string keyword2;
  std::vector<std::string> keyword1List;
  std::vector<std::string> keyword2List;  // reversed when searched before
  SearchOptions options;                  // loaded and normalised

  // Positional search: keyword 2 is tested at word positions instead.
  bool positionMode = false;
  PositionFlags positions{};
  bool stopAtSentenceEnd = false;

  EngineOptions engine;
};

RunReport RunKwicSearch(const KwicRunInput& input, const RunEnvironment& env,
                        SearchSink& sink, RunControl& control);

}  // namespace mzrw::search
