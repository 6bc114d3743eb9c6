/*
 * Exercises the view state kept beside a result document: the shown kind, the history behind Back,
 * the append state, and the guards that open or close searches and post-processing. Tests move a
 * DocumentState and a CMzrwDoc together through showKind and goBack, then query the guards.
 * Finished or restored results put the state in Holding, prepareToAppend or clearDocument brings
 * it back to Ready, and suspendWork copies it into the document's search info. A busy view or
 * search makes an operation return an outcome value and leave both objects as they were.
 */
#include "document/document_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/run_control.h"

namespace mzrw::document {
namespace {

using K = ResultKind;

// The search line goes in without CR LF, unlike the lines handed to AddSortedLine and
// AddColloqLine, which bring their own.
CMzrwDoc docWithSearchLine() {
  CMzrwDoc doc;
  std::string line = "hit";
  doc.AddSearchLine(line);
  return doc;
}

// After three shows the history reads Colloq, Sorted, SearchResult from the top. Back drops the
// top entry and shows the one below it, so the first call gives Sorted, not Colloq.
TEST(DocumentState, BackReturnsThroughTheKindsShownBefore) {
  CMzrwDoc doc = docWithSearchLine();
  DocumentState state;
  showKind(state, doc, K::SearchResult);
  showKind(state, doc, K::Sorted);
  showKind(state, doc, K::Colloq);
  EXPECT_EQ(doc.currentKind(), K::Colloq);

  EXPECT_EQ(goBack(state, doc), K::Sorted);
  EXPECT_EQ(doc.currentKind(), K::Sorted);
  EXPECT_EQ(goBack(state, doc), K::SearchResult);
  EXPECT_EQ(doc.currentKind(), K::SearchResult);
}

TEST(DocumentState, BackWithAnEmptyHistoryShowsTheSearchResult) {
  CMzrwDoc doc;
  DocumentState state;
  EXPECT_EQ(goBack(state, doc), K::SearchResult);
  EXPECT_EQ(doc.currentKind(), K::SearchResult);
}

// The history fills the first 21 entries of viewState and the task flags follow, with RefineDone
// at index 21. After 31 pushes it holds Colloq and 20 times Sorted. popKind drops the top and
// returns the new one, hence 20 times Sorted, and then SearchResult, which moved in from the end.
TEST(DocumentState, HistoryKeepsTwentyOneKindsAndRefillsWithSearchResult) {
  DocumentState state;
  state.setTaskDone(TaskFlag::RefineDone);
  for (int i = 0; i < 30; ++i) state.pushKind(K::Sorted);
  state.pushKind(K::Colloq);
  // The push never reaches the task flags behind the history.
  EXPECT_TRUE(state.taskDone(TaskFlag::RefineDone));
  EXPECT_EQ(state.viewState[21], 1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(state.popKind(), K::Sorted) << i;
  EXPECT_EQ(state.popKind(), K::SearchResult);
  EXPECT_TRUE(state.taskDone(TaskFlag::RefineDone));
}

// Showing Spreadsheet twice makes two history entries, so one step back still lands on Spreadsheet
// and the display stays on. From a single entry, Back reaches SearchResult and turns it off.
TEST(DocumentState, SpreadsheetDisplayFollowsTheShownKind) {
  struct Case {
    std::vector<K> shown;
    bool displayAfterBack;
  };
  const Case cases[] = {
      {{K::Sorted, K::Spreadsheet}, false},
      {{K::Spreadsheet, K::Spreadsheet}, true},
      {{K::Spreadsheet}, false},
  };
  for (const Case& c : cases) {
    CMzrwDoc doc;
    DocumentState state;
    for (K k : c.shown) showKind(state, doc, k);
    EXPECT_TRUE(state.spreadsheetDisplay);
    goBack(state, doc);
    EXPECT_EQ(state.spreadsheetDisplay, c.displayAfterBack);
  }
}

TEST(DocumentState, ClearEmptiesDocumentAndViewStateUnlessBusy) {
  CMzrwDoc doc = docWithSearchLine();
  doc.AddSortedLine("s\r\n");
  DocumentState state;
  state.appendState = AppendState::Holding;
  state.searchType = SearchType::Kwic;
  showKind(state, doc, K::Sorted);
  state.setTaskDone(TaskFlag::SortDone);

  // The view's own flag and the search flag passed as argument are tried one at a time, since
  // either alone must refuse the clear.
  state.viewBusy = true;
  EXPECT_EQ(clearDocument(state, doc, false), GuardOutcome::Busy);
  state.viewBusy = false;
  EXPECT_EQ(clearDocument(state, doc, true), GuardOutcome::Busy);
  EXPECT_EQ(doc.results(K::Sorted).GetCount(), 1u);
  EXPECT_EQ(state.shownKind(), K::Sorted);

  EXPECT_EQ(clearDocument(state, doc, false), GuardOutcome::Done);
  EXPECT_TRUE(doc.results(K::SearchResult).IsEmpty());
  EXPECT_TRUE(doc.results(K::Sorted).IsEmpty());
  // Comparing with a zeroed block covers the history and the SortDone flag set above in one check.
  EXPECT_EQ(state.viewState, ViewStateBlock{});
  EXPECT_EQ(state.appendState, AppendState::Ready);
  EXPECT_EQ(state.searchType, SearchType::None);
  EXPECT_EQ(doc.currentKind(), K::SearchResult);
}

TEST(DocumentState, PrepareToAppendReopensOnlyTheSameSearchType) {
  struct Case {
    SearchType type;
    bool kwic;
    bool positional;
    bool kwoc;
  };
  const Case cases[] = {
      {SearchType::Kwic, true, true, false},
      {SearchType::Kwoc, false, false, true},
      {SearchType::None, true, true, true},
  };
  for (const Case& c : cases) {
    DocumentState state;
    state.searchType = c.type;
    state.appendState = AppendState::Holding;
    // Holding closes the three searches whatever the type is, even None. Only prepareToAppend
    // opens them again, and then just those that fit the results already held.
    EXPECT_FALSE(canKwicSearch(state, false));
    EXPECT_FALSE(canPositionalKwicSearch(state));
    EXPECT_FALSE(canKwocSearch(state, false));
    state.prepareToAppend();
    EXPECT_EQ(canKwicSearch(state, false), c.kwic);
    EXPECT_EQ(canPositionalKwicSearch(state), c.positional);
    EXPECT_EQ(canKwocSearch(state, false), c.kwoc);
    // Busy always closes the searches that check it.
    EXPECT_FALSE(canKwicSearch(state, true));
    EXPECT_FALSE(canKwocSearch(state, true));
    state.viewBusy = true;
    EXPECT_FALSE(canKwicSearch(state, false));
    EXPECT_FALSE(canKwocSearch(state, false));
  }
}

// Back has wider limits than post-processing: it also works from Colloq and Spreadsheet, but still
// needs KWIC results, an idle search and a filled search result.
TEST(DocumentState, PostProcessingNeedsAnIdleKwicResultShownFromKindsZeroToTwo) {
  struct Case {
    const char* what;
    K shown;
    SearchType type;
    bool searchBusy;
    bool searchResultFilled;
    bool postProcess;
    bool back;
  };
  const Case cases[] = {
      {"search result", K::SearchResult, SearchType::Kwic, false, true, true, true},
      {"extracted", K::Extracted, SearchType::Kwic, false, true, true, true},
      {"sorted", K::Sorted, SearchType::Kwic, false, true, true, true},
      {"collocation", K::Colloq, SearchType::Kwic, false, true, false, true},
      {"spreadsheet", K::Spreadsheet, SearchType::Kwic, false, true, false, true},
      {"kwoc", K::SearchResult, SearchType::Kwoc, false, true, false, false},
      {"busy", K::SearchResult, SearchType::Kwic, true, true, false, false},
      {"empty", K::SearchResult, SearchType::Kwic, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Only the search result set is ever filled here. The extracted and sorted cases still allow
    // post-processing, so the guards depend on that set and on the shown kind, not on whether the
    // shown set has lines.
    CMzrwDoc doc = c.searchResultFilled ? docWithSearchLine() : CMzrwDoc{};
    DocumentState state;
    state.searchType = c.type;
    showKind(state, doc, c.shown);
    EXPECT_EQ(canSort(state, doc, c.searchBusy), c.postProcess) << c.what;
    EXPECT_EQ(canCountCollocations(state, doc, c.searchBusy), c.postProcess) << c.what;
    EXPECT_EQ(canConvert(state, doc, c.searchBusy), c.postProcess) << c.what;
    EXPECT_EQ(canRangeRefine(state, doc, c.searchBusy), c.postProcess) << c.what;
    EXPECT_EQ(canPositionRefine(state, doc, c.searchBusy), c.postProcess) << c.what;
    EXPECT_EQ(canBack(state, doc, c.searchBusy), c.back) << c.what;
  }
}

// A collocation line alone makes its kind showable but gives nothing to clear; canClear turns true
// once the search result has a line.
TEST(DocumentState, ShowClearAndAppendFollowTheSetsContents) {
  CMzrwDoc doc;
  EXPECT_FALSE(canClear(doc));
  EXPECT_FALSE(canPrepareToAppend(doc));
  doc.AddColloqLine("c\r\n");
  EXPECT_TRUE(canShowKind(doc, K::Colloq));
  EXPECT_FALSE(canShowKind(doc, K::Sorted));
  EXPECT_FALSE(canClear(doc));
  std::string line = "hit";
  doc.AddSearchLine(line);
  EXPECT_TRUE(canClear(doc));
  EXPECT_TRUE(canPrepareToAppend(doc));
}

TEST(DocumentState, SuspendNeedsHeldResultsAndAnIdleView) {
  DocumentState state;
  CMzrwDoc empty;
  state.appendState = AppendState::Holding;
  EXPECT_FALSE(canSuspend(state, empty));
  CMzrwDoc doc = docWithSearchLine();
  EXPECT_TRUE(canSuspend(state, doc));
  state.appendState = AppendState::Ready;
  EXPECT_FALSE(canSuspend(state, doc));

  state.appendState = AppendState::Holding;
  state.viewBusy = true;
  EXPECT_EQ(suspendWork(state, doc, false), SuspendOutcome::Busy);
  // Work file mode may only come on with ReadyToStore. A refused suspend that switched it on would
  // leave the document in that mode with no search info written.
  EXPECT_FALSE(doc.workFileMode());
  state.viewBusy = false;
  EXPECT_EQ(suspendWork(state, doc, true), SuspendOutcome::Busy);
  EXPECT_FALSE(doc.workFileMode());

  state.searchType = SearchType::Kwic;
  state.kw1Column = 33;
  state.keyword1 = "abc";
  state.prefixFormat = 11;
  state.pushKind(K::Sorted);
  EXPECT_EQ(suspendWork(state, doc, false), SuspendOutcome::ReadyToStore);
  EXPECT_TRUE(doc.workFileMode());
  EXPECT_EQ(doc.searchInfo().kw1Column, 33);
  EXPECT_EQ(doc.searchInfo().searchType, 1);
  EXPECT_EQ(doc.searchInfo().keyword1, "abc");
  EXPECT_EQ(doc.searchInfo().prefixFormat, 11);
  // The view block travels whole, so the pushed Sorted entry and the task flags survive a suspend.
  EXPECT_EQ(doc.searchInfo().viewState, state.viewState);
}

TEST(DocumentState, RestoreSearchInfoHoldsResultsAndDisablesNewSearches) {
  SavedSearchState saved;
  saved.kw1Column = 20;
  saved.searchType = 1;
  saved.keyword1 = "kw";
  // Entry 0 is the shown kind, 3 for Colloq. Entries 22 and 23 are the sort and collocation flags;
  // entry 21 stays zero, which is why RefineDone reads false below.
  saved.viewState[0] = 3;
  saved.viewState[1] = 2;
  saved.viewState[22] = 1;
  saved.viewState[23] = 1;
  saved.prefixFormat = 20;
  DocumentState state;
  restoreSearchInfo(state, saved);
  EXPECT_EQ(state.appendState, AppendState::Holding);
  EXPECT_EQ(state.searchType, SearchType::Kwic);
  EXPECT_EQ(state.shownKind(), K::Colloq);
  EXPECT_TRUE(state.taskDone(TaskFlag::SortDone));
  EXPECT_TRUE(state.taskDone(TaskFlag::CollocationDone));
  EXPECT_FALSE(state.taskDone(TaskFlag::RefineDone));
  // The restored type is KWIC, yet a KWIC search stays closed because the state is Holding until
  // prepareToAppend is called.
  EXPECT_FALSE(canKwicSearch(state, false));
  EXPECT_EQ(state.kw1Column, 20);
  EXPECT_EQ(state.keyword1, "kw");
  EXPECT_EQ(state.prefixFormat, 20);
}

TEST(DocumentState, BusyGuardsAndStopReportOutcomes) {
  DocumentState state;
  EXPECT_EQ(checkNotBusy(state, false), GuardOutcome::Done);
  EXPECT_EQ(checkNotBusy(state, true), GuardOutcome::Busy);
  EXPECT_EQ(checkClose(state), CloseOutcome::MayClose);
  state.viewBusy = true;
  EXPECT_EQ(checkNotBusy(state, false), GuardOutcome::Busy);
  EXPECT_EQ(checkClose(state), CloseOutcome::Busy);

  search::RunControl run;
  EXPECT_EQ(stopSearch(run), StopOutcome::NothingRunning);
  // A stop with nothing running must not leave a request standing in the run control.
  EXPECT_FALSE(run.StopRequested);
  run.SearchBusy = true;
  EXPECT_EQ(stopSearch(run), StopOutcome::Stopping);
  EXPECT_TRUE(run.StopRequested);
}

}  // namespace
}  // namespace mzrw::document

namespace mzrw::document {
namespace {

// The outcome follows the report's numbers, not the document, which has no lines here even for
// five hits. Without hits the type falls back to None and the state stays Ready, but column,
// prefix format and keyword are recorded in every case.
TEST(RecordFinishedSearch, HoldsResultsUnlessNothingWasOpenedOrFound) {
  struct Case {
    std::uint32_t filesOpened;
    std::int32_t hits;
    SearchType expectedType;
    AppendState expectedAppend;
  } const cases[] = {
      {2, 5, SearchType::Kwoc, AppendState::Holding},
      {2, 0, SearchType::None, AppendState::Ready},
      {0, 0, SearchType::None, AppendState::Ready},
  };
  for (const Case& c : cases) {
    DocumentState state;
    CMzrwDoc doc;
    // Starts from another kind so that the switch back to SearchResult can be seen.
    doc.SetCurrentKind(ResultKind::Sorted);
    search::RunReport report;
    report.filesOpened = c.filesOpened;
    report.totalHits = c.hits;
    report.parameters.kw1Column = 37;
    report.parameters.prefixFormat = 11;
    FinishedSearch finished;
    finished.type = SearchType::Kwoc;
    finished.keyword1 = "cat";
    recordFinishedSearch(state, doc, finished, report);
    EXPECT_EQ(state.searchType, c.expectedType) << c.hits;
    EXPECT_EQ(state.appendState, c.expectedAppend) << c.hits;
    EXPECT_EQ(state.kw1Column, 37);
    EXPECT_EQ(state.prefixFormat, 11);
    EXPECT_EQ(state.keyword1, "cat");
    EXPECT_EQ(doc.currentKind(), ResultKind::SearchResult);
  }
}

TEST(RecordFinishedSearch, KeepsTheFilesOfEverySearchTheWindowHoldsUntilItIsCleared) {
  DocumentState state;
  CMzrwDoc doc;
  search::RunReport report;
  report.filesOpened = 1;
  report.totalHits = 1;
  auto finish = [&](const char* specification) {
    FinishedSearch finished;
    finished.targets.targetSpecification = specification;
    recordFinishedSearch(state, doc, finished, report);
  };
  auto specifications = [&] {
    std::string out;
    for (const search::SearchTargets& t : state.searchedTargets) out += t.targetSpecification + " ";
    return out;
  };
  // A search that found nothing leaves the window empty: nothing to measure.
  finish("C:\\A\\*.TXT");
  // The report claims one hit, but the document is still empty, so the targets are not kept.
  EXPECT_EQ(specifications(), "");
  std::string line = "A.TXT 1 | a kw b\r\n";
  doc.AddSearchLine(line);
  finish("C:\\A\\*.TXT");
  finish("C:\\B\\*.TXT");  // appended
  finish("C:\\A\\*.TXT");  // the same files again
  EXPECT_EQ(specifications(), "C:\\A\\*.TXT C:\\B\\*.TXT ");
  // Clearing the state alone drops the targets; the document is not involved.
  state.clear();
  EXPECT_TRUE(state.searchedTargets.empty());
}

}  // namespace
}  // namespace mzrw::document
