// mzrw-cli merge: the work files of the --part runs of one search merged
// into the results one run over every target gives, to go on as open does.
#pragma once

namespace mzrw::document {
class CMzrwDoc;
struct DocumentState;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::cli {

class CliRunControl;
struct CliOptions;

struct MergeOutcome {
  bool ok = false;   // false: a part was refused or unreadable (said)
  int status = 0;    // as the search's verdict: results, no hit
};

// The line cap and the count options are the search's, from `profile`.
MergeOutcome mergeWorkFiles(const CliOptions& options, const settings::Profile& profile,
                            document::CMzrwDoc& doc, document::DocumentState& state,
                            CliRunControl& control);

}  // namespace mzrw::cli
