#include "search/run_targets.h"

#include <iterator>
#include <utility>

#include "search/run_control.h"

namespace mzrw::search {

RunTargets CollectRunTargets(const platform::DriveTable& drives,
                             const SearchTargets& targets, bool recurse,
                             RunControl& control) {
  RunTargets run;
  TargetCollection collection = CollectTargetFiles(
      drives, targets.targetSpecification, recurse, targets.responsePath, &control);
  run.files = std::move(collection.files);
  run.walkedOther = std::move(collection.walkedOther);
  run.listingFailed = collection.outcome == CollectOutcome::ListingFailed;
  run.listingError = std::move(collection.error);
  run.responseFileOpened = collection.responseFileOpened;
  run.responseError = std::move(collection.responseError);
  run.openFailures = std::move(collection.namedFailures);
  run.folderFailures = std::move(collection.folderFailures);
  run.leftOut = std::move(collection.leftOut);
  for (const std::string& specification : targets.moreSpecifications) {
    if (control.StopRequested) break;
    // A named file is that file alone: a walk would add its neighbours'
    // folders.
    const bool folder = specification.ends_with("\\*");
    TargetCollection more =
        CollectTargetFiles(drives, specification, recurse && folder, {}, &control);
    if (more.outcome == CollectOutcome::ListingFailed) {
      run.folderFailures.push_back(UnreadTarget{specification, more.error});
      continue;
    }
    run.walkedOther.resize(run.files.size(), false);
    for (std::size_t i = 0; i < more.files.size(); ++i) {
      run.files.push_back(std::move(more.files[i]));
      run.walkedOther.push_back(more.isWalkedOther(i));
    }
    auto append = [](auto& into, auto& from) {
      into.insert(into.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    };
    append(run.openFailures, more.namedFailures);
    append(run.folderFailures, more.folderFailures);
    append(run.leftOut, more.leftOut);
  }
  return run;
}

}  // namespace mzrw::search
