// Command 32768 of the result view: the KWIC search from dialog 101 to the
// concordance in the window, with the run's title, abort dialog, refreshes,
// end messages and beeps.
#pragma once

namespace mzrw::view {

class CMzrwscrol;

// Adds the command to every result view; the app calls it once at start-up.
void registerKwicSearchCommand();

// The command itself: refused while anything runs, else dialog 101, the
// settings stored, and the run into the view's document.
void runKwicSearchCommand(CMzrwscrol& view);

}  // namespace mzrw::view
