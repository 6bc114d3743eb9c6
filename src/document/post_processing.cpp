/*
 * Runs the sort, collocation and conversion tasks on the set shown. Each task marks the view busy,
 * builds its parameters from the options and the document state, and works inside guardTaskMemory,
 * so that exhausted memory comes back as a report. The display fields, the shown kind and the task
 * flag are touched only after that report has been checked, which keeps a failed task from showing
 * a half-made set. The busy mark and the title text belong to scope objects, so early returns and
 * exceptions take them back too.
 */
#include "document/post_processing.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "document/document_state.h"
#include "document/mzrw_doc.h"

namespace mzrw::document {
namespace {

constexpr std::string_view kCountingTitle = "　計数中";
constexpr std::string_view kConvertingTitle = "「変換中」";

// Turns the 1-based keyword column into a 0-based offset: column 41 gives 40, while 0 and negative
// columns give 0 instead of wrapping to a huge size.
std::size_t kw1Offset(const DocumentState& state) {
  return static_cast<std::size_t>(std::max<int>(state.kw1Column - 1, 0));
}

// The view is busy for as long as a task runs, however it ends.
class ViewBusy {
 public:
  explicit ViewBusy(DocumentState& state) : state_(state) { state_.viewBusy = true; }
  // Clears the mark rather than restoring an earlier value, so two of these must not be nested on
  // one state.
  ~ViewBusy() { state_.viewBusy = false; }
  ViewBusy(const ViewBusy&) = delete;
  ViewBusy& operator=(const ViewBusy&) = delete;

 private:
  DocumentState& state_;
};

// The progress text in the title, taken away however the task ends.
class TitleSuffix {
 public:
  TitleSuffix(CMzrwDoc& doc, std::string_view text) : doc_(doc) { doc_.SetTitleSuffix(text); }
  ~TitleSuffix() { doc_.RestoreTitle(); }
  TitleSuffix(const TitleSuffix&) = delete;
  TitleSuffix& operator=(const TitleSuffix&) = delete;

 private:
  CMzrwDoc& doc_;
};

}  // namespace

bool asksBeforeSorting(const DocumentState& state) {
  return state.shownKind() == ResultKind::Sorted;
}

TaskReport runSortTask(CMzrwDoc& doc, DocumentState& state, const SortOptions& options,
                       search::RunControl* control) {
  const ViewBusy busy(state);
  SortParams params = makeSortParams(options, kw1Offset(state), state.prefixFormat);
  params.words.keyword1 = state.keyword1;
  params.words.keyword1Pattern = state.keyword1Pattern;
  TaskReport report = guardTaskMemory(doc, [&] {
    TaskReport sorted;
    // Taken from the set shown before the sort runs, with the same limit the sort is given.
    sorted.sortCut = sortCut(doc.currentResults(), params.limit);
    SortResults(doc, params, control);
    return sorted;
  });
  if (report.outOfMemory()) return report;
  state.spreadsheetDisplay = false;
  state.stopAtSentenceEnd = options.sentenceFinal;
  showKind(state, doc, ResultKind::Sorted);
  state.setTaskDone(TaskFlag::SortDone);
  return report;
}

TaskReport runCollocationTask(CMzrwDoc& doc, DocumentState& state,
                              const CollocationOptions& options,
                              search::RunControl* control) {
  const ViewBusy busy(state);
  const TaskReport report = guardTaskMemory(doc, [&] {
    // Lives inside the guarded call, so the title is restored before the report is looked at.
    const TitleSuffix title(doc, kCountingTitle);
    CollocationParams params =
        makeCollocationParams(options, kw1Offset(state), state.prefixFormat);
    params.words.keyword1 = state.keyword1;
    params.words.keyword1Pattern = state.keyword1Pattern;
    CountCollocations(doc, params, control);
    return TaskReport{};
  });
  if (report.outOfMemory()) return report;
  state.spreadsheetDisplay = false;
  state.stopAtSentenceEnd = options.sentenceFinal;
  showKind(state, doc, ResultKind::Colloq);
  // The collocation window measures its set afresh.
  doc.results(ResultKind::Colloq).RescanMaxLength();
  state.setTaskDone(TaskFlag::CollocationDone);
  return report;
}

TaskReport runConversionTask(CMzrwDoc& doc, DocumentState& state,
                             const SpreadsheetOptions& options,
                             const settings::Profile& profile,
                             search::RunControl* control, ConvertedRows rows) {
  const ViewBusy busy(state);
  const TaskReport report = guardTaskMemory(doc, [&] {
    const TitleSuffix title(doc, kConvertingTitle);
    TaskReport converted;
    if (!ConvertToSpreadsheet(doc, options.mode, state.kw1Column, state.prefixFormat,
                              profile, control, state.keyword1,
                              rows == ConvertedRows::Kept))
      converted.outcome = TaskOutcome::Refused;
    return converted;
  });
  // Wider than the memory test of the other tasks: a refused conversion must also leave the shown
  // kind and the flag alone.
  if (report.outcome != TaskOutcome::Done) return report;
  showKind(state, doc, ResultKind::Spreadsheet);
  state.setTaskDone(TaskFlag::ConversionDone);
  return report;
}

SpreadsheetRowMaker conversionRowMaker(const DocumentState& state,
                                       const SpreadsheetOptions& options,
                                       const settings::Profile& profile) {
  // Must pass the same values as the conversion above, or rows written by the caller would differ
  // from rows kept in the set.
  return documentRowMaker(options.mode, state.kw1Column, state.prefixFormat, profile,
                          state.keyword1);
}

}  // namespace mzrw::document
