// Commands 32781 (range refine) and 32810 (position refine) of the result
// view: the refine dialog, the confirmed choice stored and recorded, and
// the refine of the shown set into the window's Extracted set.
#pragma once

#include <string>

namespace mzrw::view {

class CMzrwscrol;

// Adds both commands to every result view; the app calls it once at
// start-up.
void registerRefineCommands();

void runRangeRefineCommand(CMzrwscrol& view);
void runPositionRefineCommand(CMzrwscrol& view);

// Where the range refine loads its add-on from; empty (the default): the
// program's own folder. Tests point it elsewhere.
void setRefineAddonDirectory(std::string directory);

}  // namespace mzrw::view
