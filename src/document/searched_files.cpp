/*
 * Lists the files of finished searches again and counts their words. collectSearchedFiles goes
 * through the searches in order, joins the files of each one's main and further specifications,
 * and passes on those no earlier search had; countSearchedWords gives that list to the word
 * counter. Targets that fail are gathered as problem lines along the way, and the work goes on
 * without them unless a main specification cannot be listed.
 */
#include "document/searched_files.h"

#include <unordered_set>

#include "document/word_frequencies.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::document {
namespace {

// Failures of named targets come before those of folders. Paths are held in CP932 and converted
// here because problem lines are UTF-8.
void addFailures(const search::TargetCollection& collection, std::vector<std::string>& problems) {
  for (const auto* failures : {&collection.namedFailures, &collection.folderFailures}) {
    for (const search::UnreadTarget& failure : *failures)
      problems.push_back(text::cp932ToUtf8(failure.path) + ": " + failure.reason);
  }
}

// The files of one collection that somebody asked for.
void addFiles(const search::TargetCollection& collection, search::TargetFileList& files) {
  // isWalkedOther goes by position in collection.files, so the loop runs over indexes.
  for (std::size_t i = 0; i < collection.files.size(); ++i) {
    if (!collection.isWalkedOther(i)) files.push_back(collection.files[i]);
  }
}

}  // namespace

SearchedFiles collectSearchedFiles(const platform::DriveTable& drives,
                                   const settings::Profile& profile,
                                   std::span<const search::SearchTargets> searches,
                                   search::RunControl* control) {
  SearchedFiles out;
  const bool recurse = profile.GetProfileInt("Options", "Subdir", 0) == 1;
  // A file that an earlier search read already is counted once; within one
  // search a file counts as often as that search read it.
  std::unordered_set<std::string> earlier;
  for (const search::SearchTargets& targets : searches) {
    search::TargetFileList files;
    search::TargetCollection collection = search::CollectTargetFiles(
        drives, targets.targetSpecification, recurse, targets.responsePath, control);
    // A main specification that cannot be listed ends the whole collection: files of earlier
    // searches stay in `out`, but `listed` tells the caller that the list is incomplete. A failure
    // among moreSpecifications below costs just that specification.
    if (collection.outcome == search::CollectOutcome::ListingFailed) {
      std::string error = collection.error;
      text::MaskControlBytes(error);
      out.problems.push_back(std::move(error));
      out.listed = false;
      return out;
    }
    if (!collection.responseError.empty()) out.problems.push_back(collection.responseError);
    addFailures(collection, out.problems);
    addFiles(collection, files);
    for (const std::string& specification : targets.moreSpecifications) {
      // A named file is that file alone; a folder is walked when Subdir is 1.
      const bool folder = specification.ends_with("\\*");
      search::TargetCollection more = search::CollectTargetFiles(
          drives, specification, recurse && folder, {}, control);
      if (more.outcome == search::CollectOutcome::ListingFailed) {
        out.problems.push_back(text::cp932ToUtf8(specification) + ": " + more.error);
        continue;
      }
      addFailures(more, out.problems);
      addFiles(more, files);
    }
    for (const std::string& file : files) {
      if (!earlier.contains(file)) out.files.push_back(file);
    }
    // Added after the loop, not inside it, or repeats within one search would be lost. If the
    // first search lists A, A, B and the second B, C, the result is A, A, B, C.
    earlier.insert(files.begin(), files.end());
  }
  return out;
}

SearchedWordCount countSearchedWords(const platform::DriveTable& drives,
                                     const settings::Profile& profile,
                                     std::span<const search::SearchTargets> searches,
                                     WordFrequencies& counts, search::RunControl* control,
                                     unsigned threads) {
  SearchedFiles searched = collectSearchedFiles(drives, profile, searches, control);
  SearchedWordCount out;
  out.listed = searched.listed;
  out.problems = std::move(searched.problems);
  // Nothing is counted from an incomplete listing, so `counts` stays as it was passed in.
  if (!out.listed) return out;
  const WordCountReport report = countWordsOfFiles(
      drives, searched.files, search::inputEncodingSetting(profile), counts, control, threads);
  for (const search::UnreadTarget& failure : report.unread)
    out.problems.push_back(text::cp932ToUtf8(failure.path) + ": " + failure.reason);
  out.stopped = report.stopped;
  return out;
}

}  // namespace mzrw::document
