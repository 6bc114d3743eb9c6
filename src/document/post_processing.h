// The sort, collocation and conversion tasks of a result window as its
// commands carry them out once their dialog is confirmed: the task on the set
// shown, the progress title, the set then shown, the history and the task
// flag. Busy guards, questions, messages and beeps are the front end's.
#pragma once

#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "document/spreadsheet.h"

namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

class CMzrwDoc;
struct DocumentState;

// Sorting the sorted set again is asked about first.
bool asksBeforeSorting(const DocumentState& state);

// The set shown, sorted into Sorted, which is then shown.
void runSortTask(CMzrwDoc& doc, DocumentState& state, const SortOptions& options,
                 search::RunControl* control);

// The report of the set shown replaces Colloq, which is then shown.
void runCollocationTask(CMzrwDoc& doc, DocumentState& state,
                        const CollocationOptions& options,
                        search::RunControl* control);

// The rows of the set shown replace Spreadsheet, which is then shown drawn
// with tab stops. False, with nothing changed, when the set shown is not a
// concordance. TagInfo is read from `profile`.
bool runConversionTask(CMzrwDoc& doc, DocumentState& state,
                       const SpreadsheetOptions& options,
                       const settings::Profile& profile,
                       search::RunControl* control);

}  // namespace mzrw::document
