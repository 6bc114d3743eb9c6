// The word list of the target files and the association measures of the
// words around keyword 1: counts over the searched files, written as TSV.
#pragma once

#include <string>
#include <vector>

#include "cli/steps.h"
#include "search/kwic_run.h"

namespace mzrw::platform {
class DriveTable;
}

namespace mzrw::cli {

// Counts every word of the files the search options name; the list goes to
// `table` (header first). Messages go to standard error; returns the exit
// status (2 when a target could not be read, listing failed or no target).
int runWordList(const CliOptions& options, settings::Profile& profile,
                const platform::DriveTable& drives, search::RunControl& control,
                std::vector<std::string>& table);

// The collstats step on the set shown: one extra pass over the searched
// files counts the words there.
StepResult runCollStats(document::CMzrwDoc& doc, document::DocumentState& state,
                        const settings::Profile& profile,
                        const platform::DriveTable& drives,
                        const search::SearchTargets& targets,
                        search::RunControl& control, std::vector<std::string>& table);

}  // namespace mzrw::cli
