// Command 32772 of the result view: the KWOC search from dialog 112 to the
// whole matching lines in the window, run as the KWIC search is.
#pragma once

namespace mzrw::view {

class CMzrwscrol;

// Adds the command to every result view; the app calls it once at start-up.
void registerKwocSearchCommand();

// Refused while anything runs, else dialog 112, the settings stored, and
// the run into the view.
void runKwocSearchCommand(CMzrwscrol& view);

}  // namespace mzrw::view
