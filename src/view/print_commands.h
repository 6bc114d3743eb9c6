// Commands 57607 (print), 57608 (print preview), 57606 (printer setup) and
// 32816 (print options) of the result view. Print and preview are refused
// while a search runs, as the set is still being filled.
#pragma once

class QPrinter;

namespace mzrw::view {

class CMzrwscrol;

// Adds the commands to every result view; the app calls it once at
// start-up.
void registerPrintCommands();

// The printer the commands share, so that the setup chosen stays for the
// next print.
QPrinter& programPrinter();

// Prints the set `view` shows on `printer` with the stored print values.
int printShownSet(const CMzrwscrol& view, QPrinter& printer);

}  // namespace mzrw::view
