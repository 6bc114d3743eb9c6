// The association measures of the set shown, as both front ends ask for
// them: the words around keyword 1 in the concordance against the words of
// the files its searches read, counted once more for the table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "document/collocation_stats.h"
#include "search/kwic_run.h"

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

class CMzrwDoc;
struct DocumentState;

struct CollStatsReport {
  CollStatsTable table;
  bool listed = true;                 // false: no table, the files could not be listed
  std::vector<std::string> problems;  // UTF-8: targets not listed or not read
  bool stopped = false;               // a stop cut the count short: no table
  bool outOfMemory = false;           // memory ran out: no table (the caller's to set)
};

// The set shown must be a concordance (canPostProcess). `searches` names the
// files the set came from.
CollStatsReport measureShownSet(const CMzrwDoc& doc, const DocumentState& state,
                                const platform::DriveTable& drives,
                                const settings::Profile& profile,
                                std::span<const search::SearchTargets> searches,
                                const CollStatsOptions& options, search::RunControl* control);

}  // namespace mzrw::document
