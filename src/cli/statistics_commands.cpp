#include "cli/statistics_commands.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/search_command.h"
#include "cli/standard_input.h"
#include "document/collocation_stats.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/word_frequencies.h"
#include "document/word_list.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "search/target_files.h"
#include "settings/profile.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::cli {
namespace {

// The files of the targets, as the search collects them; every problem is
// told on standard error. False when nothing could be listed.
bool collectFiles(const platform::DriveTable& drives, const settings::Profile& profile,
                  const search::SearchTargets& targets, search::RunControl& control,
                  search::TargetFileList& files, bool& unread) {
  const bool recurse = profile.GetProfileInt("Options", "Subdir", 0) == 1;
  search::TargetCollection collection = search::CollectTargetFiles(
      drives, targets.targetSpecification, recurse, targets.responsePath, &control);
  if (collection.outcome == search::CollectOutcome::ListingFailed) {
    std::string error = collection.error;
    text::MaskControlBytes(error);
    printError(error);
    return false;
  }
  if (!collection.responseError.empty()) {
    printError(collection.responseError);
    unread = true;
  }
  for (const auto* failures : {&collection.namedFailures, &collection.folderFailures}) {
    for (const search::UnreadTarget& failure : *failures) {
      printError(text::cp932ToUtf8(failure.path) + ": " + failure.reason);
      unread = true;
    }
  }
  files.clear();
  for (std::size_t i = 0; i < collection.files.size(); ++i) {
    if (!collection.isWalkedOther(i)) files.push_back(collection.files[i]);
  }
  for (const std::string& specification : targets.moreSpecifications) {
    // A named file is that file alone; a folder is walked when Subdir is 1.
    const bool folder = specification.ends_with("\\*");
    search::TargetCollection more = search::CollectTargetFiles(
        drives, specification, recurse && folder, {}, &control);
    if (more.outcome == search::CollectOutcome::ListingFailed) {
      printError(text::cp932ToUtf8(specification) + ": " + more.error);
      unread = true;
      continue;
    }
    for (const auto* failures : {&more.namedFailures, &more.folderFailures}) {
      for (const search::UnreadTarget& failure : *failures) {
        printError(text::cp932ToUtf8(failure.path) + ": " + failure.reason);
        unread = true;
      }
    }
    for (std::size_t i = 0; i < more.files.size(); ++i) {
      if (!more.isWalkedOther(i)) files.push_back(more.files[i]);
    }
  }
  return true;
}

bool countFiles(const platform::DriveTable& drives, const settings::Profile& profile,
                const search::SearchTargets& targets, search::RunControl& control,
                document::WordFrequencies& counts, bool& unread, unsigned threads = 0) {
  search::TargetFileList files;
  if (!collectFiles(drives, profile, targets, control, files, unread)) return false;
  const document::WordCountReport report =
      document::countWordsOfFiles(drives, files, search::inputEncodingSetting(profile), counts,
                                  &control, threads);
  for (const search::UnreadTarget& failure : report.unread) {
    printError(text::cp932ToUtf8(failure.path) + ": " + failure.reason);
    unread = true;
  }
  return true;
}

}  // namespace

int runWordList(const CliOptions& options, settings::Profile& profile,
                const platform::DriveTable& drives, search::RunControl& control,
                std::vector<std::string>& table) {
  StandardInputFile standardInput;
  const SearchCommandResult resolved =
      resolveTargets(options, profile, drives, standardInput);
  if (!resolved.started) {
    if (resolved.argumentError) {
      printError(resolved.message);
    } else {
      printMessage(resolved.message);
    }
    return kExitFailure;
  }
  const document::WordListOptions list = document::readWordListOptions(profile);
  document::WordFrequencies counts(list.european, list.words);
  bool unread = false;
  control.SearchBusy = true;
  const bool listed =
      countFiles(drives, profile, resolved.targets, control, counts, unread, options.threads);
  control.SearchBusy = false;
  if (!listed) return kExitFailure;
  table = document::wordListTable(document::wordList(counts, list.order, list.minimum),
                                  counts.tokens(), list.order);
  if (control.StopRequested) return kExitInterrupted;
  return unread ? kExitFailure : kExitResults;
}

StepResult runCollStats(document::CMzrwDoc& doc, document::DocumentState& state,
                        const settings::Profile& profile,
                        const platform::DriveTable& drives,
                        const search::SearchTargets& targets,
                        search::RunControl& control, std::vector<std::string>& table) {
  StepResult result;
  if (!document::canPostProcess(state, doc, control.SearchBusy)) {
    result.ok = false;
    result.ownMessage = true;
    result.message = doc.results(document::ResultKind::SearchResult).IsEmpty()
                         ? "--then collstats: there are no search results"
                         : "--then collstats: the result set shown is not a concordance";
    return result;
  }
  if (targets.targetSpecification.empty() && targets.responsePath.empty() &&
      targets.moreSpecifications.empty()) {
    result.ok = false;
    result.ownMessage = true;
    result.message = "--then collstats: needs the files of a search in this run";
    return result;
  }
  const document::CollStatsOptions options = document::readCollStatsOptions(profile);
  document::WordFrequencies corpus(options.european);
  bool unread = false;
  if (!countFiles(drives, profile, targets, control, corpus, unread)) {
    result.ok = false;
    result.ownMessage = true;
    result.message = "--then collstats: the searched files could not be listed again";
    return result;
  }
  if (unread) result.warnings.emplace_back("--then collstats: frequencies without the files above");
  const std::size_t kw1Offset = static_cast<std::size_t>(std::max(state.kw1Column - 1, 0));
  table = document::collStatsTsv(document::computeCollStats(
      doc.currentResults().lines(), options, kw1Offset, state.prefixFormat, corpus, &control));
  return result;
}

}  // namespace mzrw::cli
