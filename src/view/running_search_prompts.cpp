/*
 * Decides what happens when the user closes a result window or ends the program during a search.
 * Both functions reach the run through the shared program state and only set flags on it; the run
 * stops by itself later.
 */
#include "view/running_search_prompts.h"

#include "dialogs/gui_run_control.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

search::RunControl* runControl() {
  return dialogs::hasProgramState() ? dialogs::programState().runControl : nullptr;
}

// True for "Yes, go on".
bool askToGoOn(QWidget* parent) {
  return dialogs::askYesNo(parent, QString::fromUtf8(document::kSearchRunningQuestion));
}

}  // namespace

bool mayCloseView(CMzrwscrol& view) {
  if (document::checkClose(view.state()) == document::CloseOutcome::MayClose) return true;
  if (!askToGoOn(&view)) {
    // There may be no run control at all, so the answer is then simply dropped.
    if (search::RunControl* control = runControl()) control->StopRequested = true;
  }
  return false;
}

bool mayEndProgram(QWidget* parent) {
  search::RunControl* control = runControl();
  if (control == nullptr || !control->SearchBusy) return true;
  if (askToGoOn(parent)) return false;
  control->StopRequested = true;
  // A control of another type is still asked to stop, but no program end is queued.
  if (auto* gui = dynamic_cast<dialogs::GuiRunControl*>(control)) gui->requestEndAfterRun();
  return false;
}

}  // namespace mzrw::view
