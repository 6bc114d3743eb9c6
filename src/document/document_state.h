// The per-window search and post-processing state a front end's result view
// owns, the commands that manage the result sets, and the rules that enable
// the commands. Messages and beeps are the front end's: these return outcomes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/mzrw_doc.h"
#include "search/kwic_run.h"
#include "search/run_outcome.h"

namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

enum class SearchType : std::int16_t { None = 0, Kwic = 1, Kwoc = 2 };

// Ready: a new search may run (empty, or prepared to append). Holding: the
// document holds the results of a finished search.
enum class AppendState : std::int16_t { Ready = 0, Holding = 1 };

constexpr std::size_t kKindHistorySize = 21;

enum class TaskFlag : std::size_t {
  RefineDone = 21,
  SortDone = 22,
  CollocationDone = 23,
  ConversionDone = 24,
};

struct DocumentState {
  // Laid out as the work file stores it; see ViewStateBlock.
  ViewStateBlock viewState{};
  SearchType searchType = SearchType::None;
  AppendState appendState = AppendState::Ready;
  std::int16_t kw1Column = 0;
  std::int16_t prefixFormat = 0;
  std::string keyword1;  // CP932
  std::string keyword2;  // CP932
  // Whether keyword 1 named a word group; unknown after a work file, which
  // does not keep it.
  std::optional<bool> keyword1Group;
  // Keyword 1 was a regular expression; a work file does not keep it.
  bool keyword1Pattern = false;
  bool positionMode = false;
  bool stopAtSentenceEnd = false;
  bool spreadsheetDisplay = false;
  bool viewBusy = false;
  // The files the searches whose results the window holds read, for the
  // counts that measure them; empty after a work file, which does not keep
  // them.
  std::vector<search::SearchTargets> searchedTargets;

  // History entry 0: the kind shown now (SearchResult for values out of range).
  ResultKind shownKind() const;
  ResultKind historyEntry(std::size_t i) const;
  // Push: entries 0..19 move to 1..20, the oldest is dropped.
  void pushKind(ResultKind kind);
  // Pop: entries 1..20 move to 0..19, entry 20 becomes SearchResult.
  // Returns the new entry 0.
  ResultKind popKind();

  bool taskDone(TaskFlag flag) const;
  void setTaskDone(TaskFlag flag, bool done = true);

  // The state part of the clear command: not appending, no search type, no
  // spreadsheet display, the whole view state block 0, no searched files.
  void clear();
  // The next search of the same type appends; the results stay.
  void prepareToAppend() { appendState = AppendState::Ready; }
};

// Show a set: records it in the document, sets the spreadsheet display for
// kind 4 only, and pushes it onto the history.
void showKind(DocumentState& state, CMzrwDoc& doc, ResultKind kind);
// Back: pops the history and shows the new entry 0. Returns it.
ResultKind goBack(DocumentState& state, CMzrwDoc& doc);

enum class GuardOutcome { Done, Busy };
// Clear: refused while a search or this view's task runs.
GuardOutcome clearDocument(DocumentState& state, CMzrwDoc& doc,
                           bool searchBusy);
// Sort, collocation, conversion and refines first pass this guard.
GuardOutcome checkNotBusy(const DocumentState& state, bool searchBusy);

enum class StopOutcome { Stopping, NothingRunning };
// Sets StopRequested when a search runs (the front end then beeps).
StopOutcome stopSearch(search::RunControl& run);

enum class SuspendOutcome {
  // The document now holds the search state and stores a work file next;
  // the front end asks to save and closes the window.
  ReadyToStore,
  // A task runs: the front end asks whether to go on; on No it sets
  // StopRequested and suspends nothing.
  Busy,
};
SuspendOutcome suspendWork(const DocumentState& state, CMzrwDoc& doc,
                           bool searchBusy);

enum class CloseOutcome { MayClose, Busy };
// Closing asks the view first: while it is busy the front end asks whether
// to go on (Yes: nothing closes; No: StopRequested, nothing closes).
CloseOutcome checkClose(const DocumentState& state);

// What a finished search leaves in the view: its type, keywords, keyword-1
// column and prefix format, and results held, unless no file opened or
// nothing was found, in which case the view counts as empty again. The set
// shown is the search result.
struct FinishedSearch {
  SearchType type = SearchType::Kwic;
  bool positional = false;
  bool stopAtSentenceEnd = false;  // the positional search's own flag
  std::string_view keyword1;
  std::string_view keyword2;
  bool keyword1Group = false;  // keyword 1 named a word group
  search::SearchTargets targets;  // what the search read
  bool keyword1Pattern = false;  // keyword 1 was a regular expression
};
void recordFinishedSearch(DocumentState& state, CMzrwDoc& doc,
                          const FinishedSearch& finished,
                          const search::RunReport& report);

// The inverse of SetSearchInfo after a work file was loaded: the view takes
// the saved state over and counts as holding results.
void restoreSearchInfo(DocumentState& state, const SavedSearchState& saved);

// Busy messages (UTF-8, for message boxes).
inline constexpr std::string_view kBusyMessage =
    "すみません。別の仕事に専念しております。\nもうしばらくお待ちください。m(__)m";
inline constexpr std::string_view kRangeRefineBusyMessage =
    "現在別の仕事に取り組んでおります。申し訳ありませんがもう少しお待ちください。m(__)m";
inline constexpr std::string_view kSearchRunningQuestion =
    "検索中です。続けますか？";
inline constexpr std::string_view kSuspendBusyQuestion =
    "検索中です。検索を続けますか？";

// Enabling rules of the menu and tool-bar items.
bool canShowKind(const CMzrwDoc& doc, ResultKind kind);
bool canClear(const CMzrwDoc& doc);
bool canPrepareToAppend(const CMzrwDoc& doc);
// Range refine, position refine, sort, collocation and conversion share one
// rule.
bool canPostProcess(const DocumentState& state, const CMzrwDoc& doc,
                    bool searchBusy);
inline bool canSort(const DocumentState& s, const CMzrwDoc& d, bool busy) {
  return canPostProcess(s, d, busy);
}
inline bool canCountCollocations(const DocumentState& s, const CMzrwDoc& d,
                                 bool busy) {
  return canPostProcess(s, d, busy);
}
inline bool canConvert(const DocumentState& s, const CMzrwDoc& d, bool busy) {
  return canPostProcess(s, d, busy);
}
inline bool canRangeRefine(const DocumentState& s, const CMzrwDoc& d,
                           bool busy) {
  return canPostProcess(s, d, busy);
}
inline bool canPositionRefine(const DocumentState& s, const CMzrwDoc& d,
                              bool busy) {
  return canPostProcess(s, d, busy);
}
// The word list reads files, not the set shown: only nothing may run.
bool canMakeWordList(const DocumentState& state, bool searchBusy);
bool canBack(const DocumentState& state, const CMzrwDoc& doc, bool searchBusy);
// Only a document holding results of a finished search, and never an empty
// one (its work file could not be opened again).
bool canSuspend(const DocumentState& state, const CMzrwDoc& doc);
bool canKwicSearch(const DocumentState& state, bool searchBusy);
bool canPositionalKwicSearch(const DocumentState& state);
bool canKwocSearch(const DocumentState& state, bool searchBusy);

}  // namespace mzrw::document
