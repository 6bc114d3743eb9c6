// A search as the desktop program's search commands start it: the inputs of
// section Setting and the options of their sections, as the dialogs would
// preset them, changed by the command-line flags; then the run itself.
#pragma once

#include <string>

#include "cli/arguments.h"
#include "search/kwic_run.h"

namespace mzrw::document {
class CMzrwDoc;
struct DocumentState;
}
namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
struct RunReport;
class SearchSink;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::cli {

class CliRunControl;
class StandardInputFile;

struct SearchCommandResult {
  // False when the inputs were refused before anything ran; `message` then
  // says why (UTF-8).
  bool started = false;
  std::string message;
  // The message is the front end's own (a flag that cannot be taken), not
  // one of the search dialogs' checks.
  bool argumentError = false;
  // The files the search read, for a count over the same files.
  search::SearchTargets targets;
  // The DOS path of standard input's copy when "-" was a target.
  std::string standardInput;
};

// Runs the search of `options.command` (kwic, poskwic or kwoc) into `doc`
// and leaves the window's search state in `state`, as the end of a run does.
// The profile in memory takes what a search start writes for later steps
// (the positional search's AND/NOT choice for the refines); it is never
// flushed. The lines go to `into` when given (a sink that hands them on to
// `doc`), else to `doc`.
SearchCommandResult runSearchCommand(const CliOptions& options,
                                     settings::Profile& profile,
                                     const platform::DriveTable& drives,
                                     document::CMzrwDoc& doc,
                                     document::DocumentState& state,
                                     CliRunControl& control,
                                     search::RunReport& report,
                                     search::SearchSink* into = nullptr);

// The targets the search options name, as a search would read them, for
// the word list (no keyword needed); a copy of standard input lives in
// `standardInput`.
SearchCommandResult resolveTargets(const CliOptions& options,
                                   settings::Profile& profile,
                                   const platform::DriveTable& drives,
                                   StandardInputFile& standardInput);

}  // namespace mzrw::cli
