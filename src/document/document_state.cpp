/*
 * Keeps one window's search state and its document's result sets in step, and decides which
 * commands may run. A finished search or a loaded work file fills the state. Showing a set or
 * going back then moves the history held in the view state block and tells the document which kind
 * is current. The enabling rules read the same state, above all the search type and the append
 * state, so a change to how these are set also changes which commands are offered.
 */
#include "document/document_state.h"

#include <algorithm>
#include <cassert>

#include "search/run_control.h"

namespace mzrw::document {
namespace {

// A stored word that names no result kind counts as the search result, so a bad value in a loaded
// block still gives a kind that can be shown.
ResultKind kindOrSearchResult(std::int16_t word) {
  return resultKindFromInt(word).value_or(ResultKind::SearchResult);
}

bool isBusy(const DocumentState& state, bool searchBusy) {
  return searchBusy || state.viewBusy;
}

}  // namespace

ResultKind DocumentState::shownKind() const { return historyEntry(0); }

ResultKind DocumentState::historyEntry(std::size_t i) const {
  assert(i < kKindHistorySize);
  return kindOrSearchResult(viewState[i]);
}

// Showing A, then B, then C leaves C, B, A in entries 0, 1, 2. A kind shown twice in a row takes
// two entries.
void DocumentState::pushKind(ResultKind kind) {
  const auto first = viewState.begin();
  // The ranges overlap, so the copy runs from the back; a forward copy would spread entry 0 over
  // the whole history. The last word written is entry 20, which leaves the task flags from 21 on
  // untouched.
  std::copy_backward(first, first + kKindHistorySize - 1,
                     first + kKindHistorySize);
  viewState[0] = static_cast<std::int16_t>(kind);
}

ResultKind DocumentState::popKind() {
  const auto first = viewState.begin();
  std::copy(first + 1, first + kKindHistorySize, first);
  viewState[kKindHistorySize - 1] = toInt(ResultKind::SearchResult);
  return shownKind();
}

// The flag's value is itself the index into the block, just past the 21 history entries.
bool DocumentState::taskDone(TaskFlag flag) const {
  return viewState[static_cast<std::size_t>(flag)] != 0;
}

void DocumentState::setTaskDone(TaskFlag flag, bool done) {
  viewState[static_cast<std::size_t>(flag)] = done ? 1 : 0;
}

void DocumentState::clear() {
  appendState = AppendState::Ready;
  searchType = SearchType::None;
  spreadsheetDisplay = false;
  // This wipes the history and the task flags together. The keywords, the keyword column and the
  // prefix format keep their old values.
  viewState.fill(0);
  searchedTargets.clear();
}

void showKind(DocumentState& state, CMzrwDoc& doc, ResultKind kind) {
  doc.SetCurrentKind(kind);
  state.spreadsheetDisplay = kind == ResultKind::Spreadsheet;
  state.pushKind(kind);
}

// The kind gone back to is already entry 0 after the pop, so it is not pushed again; going through
// showKind would enter it twice.
ResultKind goBack(DocumentState& state, CMzrwDoc& doc) {
  const ResultKind shown = state.popKind();
  doc.SetCurrentKind(shown);
  state.spreadsheetDisplay = shown == ResultKind::Spreadsheet;
  return shown;
}

GuardOutcome checkNotBusy(const DocumentState& state, bool searchBusy) {
  return isBusy(state, searchBusy) ? GuardOutcome::Busy : GuardOutcome::Done;
}

GuardOutcome clearDocument(DocumentState& state, CMzrwDoc& doc,
                           bool searchBusy) {
  // The test comes before any change, so a refused clear leaves both state and document as they
  // were.
  if (isBusy(state, searchBusy)) return GuardOutcome::Busy;
  state.clear();
  doc.ClearResults();
  doc.SetCurrentKind(ResultKind::SearchResult);
  return GuardOutcome::Done;
}

// Only raises the request and returns at once, without waiting for the search to end.
StopOutcome stopSearch(search::RunControl& run) {
  if (!run.SearchBusy) return StopOutcome::NothingRunning;
  run.StopRequested = true;
  return StopOutcome::Stopping;
}

SuspendOutcome suspendWork(const DocumentState& state, CMzrwDoc& doc,
                           bool searchBusy) {
  if (isBusy(state, searchBusy)) return SuspendOutcome::Busy;
  doc.SetSearchInfo(state.kw1Column, static_cast<std::int16_t>(state.searchType),
                    state.keyword1, state.keyword2, state.viewState,
                    state.prefixFormat);
  return SuspendOutcome::ReadyToStore;
}

CloseOutcome checkClose(const DocumentState& state) {
  return state.viewBusy ? CloseOutcome::Busy : CloseOutcome::MayClose;
}

void recordFinishedSearch(DocumentState& state, CMzrwDoc& doc,
                          const FinishedSearch& finished,
                          const search::RunReport& report) {
  state.searchType = finished.type;
  state.appendState = AppendState::Holding;
  state.kw1Column = static_cast<std::int16_t>(report.parameters.kw1Column);
  state.prefixFormat = static_cast<std::int16_t>(report.parameters.prefixFormat);
  state.keyword1 = finished.keyword1;
  state.keyword2 = finished.keyword2;
  state.keyword1Group = finished.keyword1Group;
  state.keyword1Pattern = finished.keyword1Pattern;
  state.positionMode = finished.positional;
  // A search that is not positional leaves the earlier setting in place.
  if (finished.positional) state.stopAtSentenceEnd = finished.stopAtSentenceEnd;
  // A search into a window that holds results appends to them.
  const auto& known = state.searchedTargets;
  // All three parts must match for the files to count as the same, so repeating a search over them
  // adds no second entry.
  const bool sameFiles = std::any_of(known.begin(), known.end(), [&](const auto& t) {
    return t.targetSpecification == finished.targets.targetSpecification &&
           t.responsePath == finished.targets.responsePath &&
           t.moreSpecifications == finished.targets.moreSpecifications;
  });
  if (!sameFiles) state.searchedTargets.push_back(finished.targets);
  if (doc.results(ResultKind::SearchResult).IsEmpty()) state.searchedTargets.clear();
  const search::RunOutcome outcome = report.outcome();
  // Undoes the type and the holding state set above. With type None and Ready, the KWIC and KWOC
  // rules both pass again.
  if (outcome == search::RunOutcome::NoFileOpened ||
      outcome == search::RunOutcome::NoHit || outcome == search::RunOutcome::BadPattern) {
    state.appendState = AppendState::Ready;
    state.searchType = SearchType::None;
  }
  doc.SetCurrentKind(ResultKind::SearchResult);
}

void restoreSearchInfo(DocumentState& state, const SavedSearchState& saved) {
  state.kw1Column = saved.kw1Column;
  // The saved number is checked before the cast: 2 becomes Kwoc, while 3 or -1 becomes None.
  state.searchType = saved.searchType >= 0 && saved.searchType <= 2
                         ? static_cast<SearchType>(saved.searchType)
                         : SearchType::None;
  state.keyword1 = saved.keyword1;
  state.keyword2 = saved.keyword2;
  state.keyword1Group.reset();
  state.keyword1Pattern = false;
  state.viewState = saved.viewState;
  state.prefixFormat = saved.prefixFormat;
  // Derived from history entry 0, so the view state block must be copied first.
  state.spreadsheetDisplay = state.shownKind() == ResultKind::Spreadsheet;
  state.appendState = AppendState::Holding;
}

bool canMakeWordList(const DocumentState& state, bool searchBusy) {
  return !isBusy(state, searchBusy);
}

bool canShowKind(const CMzrwDoc& doc, ResultKind kind) {
  return !doc.results(kind).IsEmpty();
}

bool canClear(const CMzrwDoc& doc) {
  return canShowKind(doc, ResultKind::SearchResult);
}

bool canPrepareToAppend(const CMzrwDoc& doc) { return canClear(doc); }

// Looks at the search flag but not at viewBusy; checkNotBusy covers that when the command starts.
bool canPostProcess(const DocumentState& state, const CMzrwDoc& doc,
                    bool searchBusy) {
  const ResultKind shown = state.shownKind();
  return !searchBusy &&
         (shown == ResultKind::SearchResult || shown == ResultKind::Extracted ||
          shown == ResultKind::Sorted) &&
         state.searchType != SearchType::Kwoc &&
         !doc.results(ResultKind::SearchResult).IsEmpty();
}

bool canBack(const DocumentState& state, const CMzrwDoc& doc, bool searchBusy) {
  return !searchBusy && state.searchType != SearchType::Kwoc &&
         !doc.results(ResultKind::SearchResult).IsEmpty();
}

bool canSuspend(const DocumentState& state, const CMzrwDoc& doc) {
  return state.appendState == AppendState::Holding &&
         !doc.results(ResultKind::SearchResult).IsEmpty();
}

bool canKwicSearch(const DocumentState& state, bool searchBusy) {
  return !isBusy(state, searchBusy) && canPositionalKwicSearch(state);
}

bool canPositionalKwicSearch(const DocumentState& state) {
  return state.appendState == AppendState::Ready &&
         state.searchType != SearchType::Kwoc;
}

// After a KWIC search and prepareToAppend, the type is still Kwic, so only KWIC may append;
// clearing resets the type and admits both.
bool canKwocSearch(const DocumentState& state, bool searchBusy) {
  return !isBusy(state, searchBusy) &&
         state.appendState == AppendState::Ready &&
         state.searchType != SearchType::Kwic;
}

}  // namespace mzrw::document
