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

std::size_t kw1Offset(const DocumentState& state) {
  return static_cast<std::size_t>(std::max<int>(state.kw1Column - 1, 0));
}

}  // namespace

bool asksBeforeSorting(const DocumentState& state) {
  return state.shownKind() == ResultKind::Sorted;
}

void runSortTask(CMzrwDoc& doc, DocumentState& state, const SortOptions& options,
                 search::RunControl* control) {
  state.spreadsheetDisplay = false;
  state.stopAtSentenceEnd = options.sentenceFinal;
  state.viewBusy = true;
  SortResults(doc, makeSortParams(options, kw1Offset(state), state.prefixFormat), control);
  showKind(state, doc, ResultKind::Sorted);
  state.setTaskDone(TaskFlag::SortDone);
  state.viewBusy = false;
}

void runCollocationTask(CMzrwDoc& doc, DocumentState& state,
                        const CollocationOptions& options,
                        search::RunControl* control) {
  state.spreadsheetDisplay = false;
  state.stopAtSentenceEnd = options.sentenceFinal;
  state.viewBusy = true;
  doc.SetTitleSuffix(kCountingTitle);
  CountCollocations(doc, makeCollocationParams(options, kw1Offset(state), state.prefixFormat),
                    control);
  doc.RestoreTitle();
  showKind(state, doc, ResultKind::Colloq);
  // The collocation window measures its set afresh.
  doc.results(ResultKind::Colloq).RescanMaxLength();
  state.setTaskDone(TaskFlag::CollocationDone);
  state.viewBusy = false;
}

bool runConversionTask(CMzrwDoc& doc, DocumentState& state,
                       const SpreadsheetOptions& options,
                       const settings::Profile& profile,
                       search::RunControl* control) {
  state.viewBusy = true;
  doc.SetTitleSuffix(kConvertingTitle);
  const bool done = ConvertToSpreadsheet(doc, options.mode, state.kw1Column,
                                         state.prefixFormat, profile, control);
  doc.RestoreTitle();
  state.viewBusy = false;
  if (!done) return false;
  showKind(state, doc, ResultKind::Spreadsheet);
  state.setTaskDone(TaskFlag::ConversionDone);
  return true;
}

}  // namespace mzrw::document
