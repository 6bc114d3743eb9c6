/*
 * Takes a positional KWIC search from its dialog to the run that fills the view, and registers it
 * as a view command. The run goes through the same flow helpers as the KWIC search and differs by
 * the PositionalRun handed to it. Dialog values reach the shared request and options before the
 * run starts, because the run reads its settings from there.
 */
#include "view/positional_kwic_command.h"

#include "dialogs/positional_kwic_dialog.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "search/search_options.h"
#include "view/kwic_search_command.h"
#include "view/result_view.h"
#include "view/search_command_flow.h"
#include "view/view_commands.h"

namespace mzrw::view {

void runPositionalKwicCommand(CMzrwscrol& view) {
  dialogs::ProgramState* state = beginSearchCommand(view);
  if (state == nullptr) return;
  dialogs::PositionalKwicDialog dialog(state->request, view.window());
  // Cancel leaves before the search is marked as running, so there is nothing to undo.
  if (dialog.exec() != QDialog::Accepted) return;

  // Position mode keeps keyword 2 unreversed whatever Mae says.
  markSearchRunning(view, *state, true);
  PositionalRun positional;
  positional.on = true;
  positional.positions = search::positionFlags(dialog.choice().positions);
  positional.stopAtSentenceEnd = dialog.stopAtSentenceEnd();
  search::handAndSearchToRefines(state->profile, state->options);
  takeDialogInputs(dialog.inputs(), dialog.choice().words, state->request);
  runKwicFromSettings(view, *state, positional);
}

void registerPositionalKwicCommand() {
  ViewCommand command;
  command.id = cmd::kPositionalKwicSearch;
  command.enabled = [](const CMzrwscrol& view) {
    return document::canPositionalKwicSearch(view.state());
  };
  command.run = [](CMzrwscrol& view) { runPositionalKwicCommand(view); };
  addViewCommand(std::move(command));
}

}  // namespace mzrw::view
