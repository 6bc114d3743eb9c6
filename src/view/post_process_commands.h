// Commands 32785 (sort), 32842 (advanced sort), 32784 (collocation count),
// 32843 (association measures), 32860 (dispersion plot,
// dispersion_plot_command.h), 32804 (conversion into spreadsheet rows),
// the word list of chosen files
// and 32824 (save options) of the result view: each task
// from its dialog to the set it fills, shown in the window, with the busy
// refusal, the progress title and the completion beep.
#pragma once

namespace mzrw::view {

class CMzrwscrol;

// Adds the seven commands to every result view; the app calls it once at
// start-up.
void registerPostProcessCommands();

void runSortCommand(CMzrwscrol& view);
// The sort by up to three keys, from the advanced sort dialog.
void runAdvancedSortCommand(CMzrwscrol& view);
void runCollocationCommand(CMzrwscrol& view);
// The association measures of the words around keyword 1, in their own
// window; the files the window's searches read are counted once more.
void runCollStatsCommand(CMzrwscrol& view);
void runSpreadsheetCommand(CMzrwscrol& view);
void runWordListCommand(CMzrwscrol& view);
void runSaveOptionsCommand(CMzrwscrol& view);

}  // namespace mzrw::view
