/*
 * Builds the message for a sort cut by its limit, and the line total guardTaskMemory reports when
 * memory runs out.
 */
#include "document/task_report.h"

#include "document/concordance_sort.h"
#include "document/mzrw_doc.h"
#include "search/run_outcome.h"

namespace mzrw::document {

std::string sortCutMessage(const SetCut& cut) {
  // The upper bound comes from kMaxSortLines, so the advice follows that constant.
  return "sort: the first " + search::groupedNumber(cut.kept) + " of " +
         search::groupedNumber(cut.total) +
         " lines sorted; raise Sort/MaxLine16 (up to " + std::to_string(kMaxSortLines) +
         ", or -1 for every line)";
}

std::uint64_t heldLines(const CMzrwDoc& doc) { return doc.totalLineCount(); }

}  // namespace mzrw::document
