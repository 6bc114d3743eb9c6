/*
 * Loads the parts one at a time, adds each to a merger over `doc`, and turns the merged totals
 * into a report that is judged like that of a single search. The outcome becomes ok only on the
 * last lines. A part that cannot be loaded, a refused part and an interruption all return early
 * with ok false and status still 0, so the caller has to test ok before it looks at status.
 */
#include "cli/merge_command.h"

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_run_control.h"
#include "cli/messages.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/part_merge.h"
#include "document/work_file.h"
#include "search/run_outcome.h"
#include "search/search_options.h"
#include "settings/profile.h"

namespace mzrw::cli {

MergeOutcome mergeWorkFiles(const CliOptions& options, const settings::Profile& profile,
                            document::CMzrwDoc& doc, document::DocumentState& state,
                            CliRunControl& control) {
  search::SearchOptions searchOptions;
  search::loadOptions(profile, searchOptions);
  document::PartMergeOptions mergeOptions;
  mergeOptions.lineCap = static_cast<std::uint32_t>(settings::leadingDecimal(
      profile.GetProfileString("Options", "MaxLine16", "65535")));
  // Only the exact value 1 turns a count option on.
  mergeOptions.count = searchOptions.Count == 1;
  mergeOptions.countMatched = searchOptions.CountMatched == 1;

  MergeOutcome outcome;
  document::PartMerger merger(doc, mergeOptions);
  for (const std::string& path : options.mergeParts) {
    // One part in memory at a time beside the merged set.
    document::CMzrwDoc part;
    const document::WorkFileResult loaded = document::loadWorkFile(part, path, &control);
    if (!loaded.ok()) {
      // A version mismatch prints its general message first, then the line below that names the
      // part.
      if (loaded.status == document::WorkFileStatus::VersionMismatch)
        printMessage(document::kWorkFileVersionMessage);
      printError(path + ": " +
                 (loaded.status == document::WorkFileStatus::Damaged
                      ? "not a whole work file (" + loaded.error + ")"
                      : loaded.error.empty() ? std::string("not a work file of this program")
                                             : loaded.error));
      return outcome;
    }
    // An empty string means the part was accepted; anything else is the text to print.
    if (std::string refused = merger.add(path, part); !refused.empty()) {
      printError(refused);
      return outcome;
    }
    // Tested after each part, the last one too, so finish() never runs on an interrupted merge.
    if (control.interrupted()) return outcome;
  }
  const document::PartMergeSummary summary = merger.finish();

  // The end of one run over every target: its messages, warnings and status.
  search::RunReport report;
  report.filesOpened = static_cast<std::uint32_t>(summary.parts);
  report.totalHits = static_cast<std::int32_t>(summary.totalHits);
  report.lineCapReached = summary.lineCapReached;
  report.lineCap = mergeOptions.lineCap;
  // judgeSearch keeps its default of not interrupted, since an interrupted merge has already
  // returned.
  const SearchVerdict verdict = judgeSearch(report);
  for (std::string_view message : verdict.messages) printMessage(message);
  for (const std::string& warning : verdict.warnings) printError(warning);

  document::restoreSearchInfo(state, doc.searchInfo());
  // This comes after restoreSearchInfo so that the state of a merge without hits is not
  // overwritten by the restored search.
  if (report.outcome() == search::RunOutcome::NoHit) {
    state.appendState = document::AppendState::Ready;
    state.searchType = document::SearchType::None;
  }
  outcome.ok = true;
  outcome.status = verdict.exitStatus;
  return outcome;
}

}  // namespace mzrw::cli
