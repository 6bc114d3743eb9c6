// The sort, collocation and conversion tasks of a result window as its
// commands carry them out once their dialog is confirmed: the task on the set
// shown, the progress title, the set then shown, the history and the task
// flag. Busy guards, questions, messages and beeps are the front end's.
#pragma once

#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "document/spreadsheet.h"
#include "document/task_report.h"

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

// Each task below changes nothing, the view's state included, when memory
// runs out (TaskOutcome::OutOfMemory).

// The set shown, sorted into Sorted, which is then shown. The report says
// when Sort/MaxLine16 left lines out.
TaskReport runSortTask(CMzrwDoc& doc, DocumentState& state, const SortOptions& options,
                       search::RunControl* control);

// The report of the set shown replaces Colloq, which is then shown.
TaskReport runCollocationTask(CMzrwDoc& doc, DocumentState& state,
                              const CollocationOptions& options,
                              search::RunControl* control);

enum class ConvertedRows {
  Kept,     // the rows fill the Spreadsheet set
  Written,  // the caller writes them from the set converted (conversionRowMaker)
};

// The rows of the set shown replace Spreadsheet, which is then shown drawn
// with tab stops. Refused, with nothing changed, when the set shown is not a
// concordance. TagInfo is read from `profile`. With ConvertedRows::Written
// the Spreadsheet set is left empty, and the set converted is the one
// before it in the history.
TaskReport runConversionTask(CMzrwDoc& doc, DocumentState& state,
                             const SpreadsheetOptions& options,
                             const settings::Profile& profile,
                             search::RunControl* control,
                             ConvertedRows rows = ConvertedRows::Kept);

// The row maker of runConversionTask with the same arguments.
SpreadsheetRowMaker conversionRowMaker(const DocumentState& state,
                                       const SpreadsheetOptions& options,
                                       const settings::Profile& profile);

}  // namespace mzrw::document
