/*
 * Builds two tables from word counts over the searched files: the word list, and the association
 * measures for the set shown. runWordList resolves the targets itself and answers with an exit
 * status, while runCollStats gets the targets of an earlier search and answers with a StepResult.
 * Both print the problems met on the way and tell a listing that failed, which ends the work, from
 * single problems, which leave a table built from the rest.
 */
#include "cli/statistics_commands.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/search_command.h"
#include "cli/standard_input.h"
#include "document/collocation_stats.h"
#include "document/collocation_stats_task.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/searched_files.h"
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

// Counts the words of the files the targets name, as the search collects
// them; every problem is told on standard error. False when nothing could
// be listed.
bool countFiles(const platform::DriveTable& drives, const settings::Profile& profile,
                const search::SearchTargets& targets, search::RunControl& control,
                document::WordFrequencies& counts, bool& unread, unsigned threads = 0) {
  const document::SearchedWordCount count =
      document::countSearchedWords(drives, profile, {&targets, 1}, counts, &control, threads);
  for (const std::string& problem : count.problems) printError(problem);
  if (!count.listed) return false;
  // The listing worked but something in it had a problem: the counts stand, and the caller learns
  // through `unread` that they are incomplete. `unread` is never reset here, so it must start
  // false.
  if (!count.problems.empty()) unread = true;
  return true;
}

}  // namespace

int runWordList(const CliOptions& options, settings::Profile& profile,
                const platform::DriveTable& drives, search::RunControl& control,
                std::vector<std::string>& table) {
  // Declared in this scope so that a copy of standard input lasts until the counting below is
  // over.
  StandardInputFile standardInput;
  const SearchCommandResult resolved =
      resolveTargets(options, profile, drives, standardInput);
  if (!resolved.started) {
    // Both kinds of message end in kExitFailure; the flag just picks the function that prints
    // them.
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
  // The flag covers the counting alone and is cleared before the result is looked at, so the early
  // return below does not leave it set.
  control.SearchBusy = true;
  const bool listed =
      countFiles(drives, profile, resolved.targets, control, counts, unread, options.threads);
  control.SearchBusy = false;
  if (!listed) return kExitFailure;
  // The table is filled before the stop and problem checks, so the caller gets one even with a
  // status other than kExitResults.
  table = document::wordListTable(document::wordList(counts, list.order, list.minimum),
                                  counts.tokens(), list.order);
  // A stop outranks unread files: a run with both returns kExitInterrupted.
  if (control.StopRequested) return kExitInterrupted;
  return unread ? kExitFailure : kExitResults;
}

StepResult runCollStats(document::CMzrwDoc& doc, document::DocumentState& state,
                        const settings::Profile& profile,
                        const platform::DriveTable& drives,
                        const search::SearchTargets& targets,
                        search::RunControl& control, std::vector<std::string>& table) {
  StepResult result;
  // The set shown is judged before the targets, so an empty result is reported as such even when
  // no search ran in this process.
  if (!document::canPostProcess(state, doc, control.SearchBusy)) {
    result.ok = false;
    result.ownMessage = true;
    result.message = doc.results(document::ResultKind::SearchResult).IsEmpty()
                         ? "--then collstats: there are no search results"
                         : "--then collstats: the result set shown is not a concordance";
    return result;
  }
  // Any one of the three ways to name files is enough; the step is refused when all are empty.
  if (targets.targetSpecification.empty() && targets.responsePath.empty() &&
      targets.moreSpecifications.empty()) {
    result.ok = false;
    result.ownMessage = true;
    result.message = "--then collstats: needs the files of a search in this run";
    return result;
  }
  const document::CollStatsReport report = document::measureShownSet(
      doc, state, drives, profile, {&targets, 1}, document::readCollStatsOptions(profile),
      &control);
  for (const std::string& problem : report.problems) printError(problem);
  if (!report.listed) {
    result.ok = false;
    result.ownMessage = true;
    result.message = "--then collstats: the searched files could not be listed again";
    return result;
  }
  // Problems leave the step ok with a warning, where runWordList would return kExitFailure for the
  // same case.
  if (!report.problems.empty())
    result.warnings.emplace_back("--then collstats: frequencies without the files above");
  table = document::collStatsTsv(report.table);
  return result;
}

}  // namespace mzrw::cli
