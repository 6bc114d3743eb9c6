// Command 32812 of the result view: the positional KWIC search from dialog
// 139, run as the KWIC search is with keyword 2 tested at word positions.
#pragma once

namespace mzrw::view {

class CMzrwscrol;

// Adds the command to every result view; the app calls it once at start-up.
void registerPositionalKwicCommand();

// Refused while anything runs, else dialog 139, the AND/NOT choice handed
// on to the refines, the settings stored, and the run into the view.
void runPositionalKwicCommand(CMzrwscrol& view);

}  // namespace mzrw::view
