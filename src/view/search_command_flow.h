// What the three search commands of the result view share: the busy guard
// and options reload before their dialog, the view marked running, the
// dialog's texts and word/group boxes taken over, the settings stored, and
// the run into the view's document with its title, abort dialog, refreshes,
// end messages and beep.
#pragma once

#include <functional>

#include "document/document_state.h"
#include "search/run_outcome.h"
#include "search/search_request.h"

class QWidget;

namespace mzrw::search {
struct RunEnvironment;
class RunControl;
class SearchSink;
}  // namespace mzrw::search

namespace mzrw::dialogs {
struct ProgramState;
}

namespace mzrw::view {

class CMzrwscrol;

// The program state when a search may start: refused with the busy message
// while anything runs (nullptr), else with the options reloaded.
dialogs::ProgramState* beginSearchCommand(CMzrwscrol& view);

// After OK: the view runs, the program is busy, and the view's position
// mode is that of the search.
void markSearchRunning(CMzrwscrol& view, dialogs::ProgramState& state, bool positionMode);

// The dialog's six texts and word/group boxes become the current search
// settings, with the target paths derived from them.
void takeDialogInputs(const search::SearchRequest& inputs, const search::WordGroupChoice& words,
                      search::SearchRequest& request);

// Section Setting, the histories and the options. A failed flush is told
// once, and does not keep the search from running.
void storeSearchSettings(QWidget* parent, dialogs::ProgramState& state);

using SearchRun = std::function<search::RunReport(
    const search::RunEnvironment&, search::SearchSink&, search::RunControl&)>;

// Runs `run` into the view's document and records what it found as
// `finished` (whose keywords the caller keeps alive through the call).
void runSearchInView(CMzrwscrol& view, dialogs::ProgramState& state, bool noDialog,
                     const document::FinishedSearch& finished, const SearchRun& run);

}  // namespace mzrw::view
