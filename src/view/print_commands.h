// Commands 57607 (print), 57608 (print preview) and 32816 (print options)
// of the result view, and the printer setup 57606 the application carries
// out with or without a result window. Print and preview are refused while
// a search runs, as the set is still being filled.
#pragma once

class QPrinter;
class QWidget;

namespace mzrw::view {

class CMzrwscrol;

// Adds the commands to every result view; the app calls it once at
// start-up.
void registerPrintCommands();

// The printer setup dialog on the shared printer.
void runPrinterSetup(QWidget* parent);

// The printer the commands share, so that the setup chosen stays for the
// next print.
QPrinter& programPrinter();

// Prints the set `view` shows on `printer` with the stored print values.
int printShownSet(const CMzrwscrol& view, QPrinter& printer);

}  // namespace mzrw::view
