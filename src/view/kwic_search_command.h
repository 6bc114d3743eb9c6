// Command 32768 of the result view: the KWIC search from dialog 101 to the
// concordance in the window, with the run's title, abort dialog, refreshes,
// end messages and beeps.
#pragma once

#include "search/positional_match.h"

namespace mzrw::dialogs {
struct ProgramState;
}

namespace mzrw::view {

class CMzrwscrol;

// Adds the command to every result view; the app calls it once at start-up.
void registerKwicSearchCommand();

// The command itself: refused while anything runs, else dialog 101, the
// settings stored, and the run into the view's document.
void runKwicSearchCommand(CMzrwscrol& view);

// What a positional search adds to the KWIC run.
struct PositionalRun {
  bool on = false;
  search::PositionFlags positions{};
  bool stopAtSentenceEnd = false;
};

// The KWIC run of the current search settings, once the command's dialog
// closed with OK and the view is marked running: the input built, the
// settings stored, and the run into the view.
void runKwicFromSettings(CMzrwscrol& view, dialogs::ProgramState& state,
                         const PositionalRun& positional);

}  // namespace mzrw::view
