// What the whole program shares: the settings file, the drive table, the one
// search request and its options, the histories, and the run control of the
// search that may be running. The application object owns the instance;
// windows and dialogs reach it through programState().
#pragma once

#include <memory>

#include "platform/drive_table.h"
#include "search/histories.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "search/search_request.h"
#include "settings/profile.h"

namespace mzrw::dialogs {

struct ProgramState {
  settings::Profile profile;
  platform::DriveTable drives;
  search::SearchRequest request;
  search::SearchOptions options;
  // Loaded once at start-up, written at every search and refine start.
  search::Histories histories;
  // The GUI's run control (its pump processes events); set by the app.
  search::RunControl* runControl = nullptr;
  // Tab width of the spreadsheet display in characters (DispOption/TabStop,
  // read at start-up, changed by the display options dialog).
  int tabWidth = 15;
};

// The program's instance. Fails (terminates) when none was installed.
ProgramState& programState();
bool hasProgramState();
// The app installs its instance at start-up; tests install their own.
void installProgramState(ProgramState* state);

}  // namespace mzrw::dialogs
