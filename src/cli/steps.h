// The --then pipeline: the post-processing commands of a result window, run
// one after another on the result set shown, each showing its result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "document/post_processing.h"

namespace mzrw::document {
class CMzrwDoc;
struct DocumentState;
}
namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::cli {

struct StepResult {
  bool ok = true;
  std::string message;  // UTF-8, why the step was refused or failed
  // The front end's own words (a step the enabling rules refuse) rather than
  // a message of the desktop program.
  bool ownMessage = false;
  // Memory ran out: the lines the document held then. Nothing changed.
  std::optional<std::uint64_t> outOfMemoryAfter;
  // The step went through, but a cap left lines out (the front end's words).
  std::vector<std::string> warnings;
};

// Runs one step as the window's command would after its dialog was confirmed
// with the options the settings file holds. A step the enabling rules refuse
// changes nothing. `convertedRows` tells whether the conversion keeps its rows
// or leaves them to be written from the set converted.
StepResult runStep(StepKind step, document::CMzrwDoc& doc,
                   document::DocumentState& state,
                   const settings::Profile& profile,
                   search::RunControl& control,
                   document::ConvertedRows convertedRows = document::ConvertedRows::Kept);

}  // namespace mzrw::cli
