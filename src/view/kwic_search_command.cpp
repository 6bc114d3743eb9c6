/*
 * Turns a confirmed dialog into a KWIC run and registers the command that starts it. The command
 * takes the shared ProgramState, copies the dialog's answers into its request and passes it on
 * with positional matching off. The second half builds a run input and a FinishedSearch record
 * from that state, then gives both to the view, with a callback that does the search. It can also
 * be called directly with positional flags, once the view is marked running.
 */
#include "view/kwic_search_command.h"

#include "dialogs/kwic_search_dialog.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "search/kwic_run.h"
#include "search/search_start.h"
#include "view/result_view.h"
#include "view/search_command_flow.h"
#include "view/view_commands.h"

namespace mzrw::view {

void runKwicSearchCommand(CMzrwscrol& view) {
  dialogs::ProgramState* state = beginSearchCommand(view);
  // A null state means the command was refused, so nothing has been touched yet.
  if (state == nullptr) return;
  dialogs::KwicSearchDialog dialog(state->request, view.window());
  if (dialog.exec() != QDialog::Accepted) return;

  markSearchRunning(view, *state, false);
  // The answers must be in the request before the next call, which reads its keywords and targets
  // from there.
  takeDialogInputs(dialog.inputs(), dialog.choice().words, state->request);
  runKwicFromSettings(view, *state, {});
}

void runKwicFromSettings(CMzrwscrol& view, dialogs::ProgramState& state,
                         const PositionalRun& positional) {
  const search::SearchRequest& request = state.request;
  search::KwicRunInput input = search::makeKwicRunInput(
      request, state.options, state.profile, request.keyword1IsGroup,
      request.keyword2IsGroup, positional.on);
  input.positions = positional.positions;
  // The flag counts only together with positional matching: on = false with stopAtSentenceEnd =
  // true gives false.
  input.stopAtSentenceEnd = positional.on && positional.stopAtSentenceEnd;
  storeSearchSettings(&view, state);
  // Copied after the store, so the run and the record below use the options as the store left
  // them.
  input.options = state.options;

  document::FinishedSearch finished;
  finished.type = document::SearchType::Kwic;
  finished.positional = positional.on;
  finished.stopAtSentenceEnd = input.stopAtSentenceEnd;
  finished.keyword1 = input.keyword1;
  finished.keyword2 = input.keyword2;
  finished.keyword1Group = request.keyword1IsGroup;
  finished.targets = input.targets;
  finished.keyword1Pattern = input.options.regex.Keyword1 == 1;
  // The callback refers to the local input, so it may be called only until this function returns.
  runSearchInView(view, state, input.options.NoDialog == 1, finished,
                  [&input](const search::RunEnvironment& env, search::SearchSink& sink,
                           search::RunControl& control) {
                    return search::RunKwicSearch(input, env, sink, control);
                  });
}

void registerKwicSearchCommand() {
  ViewCommand command;
  command.id = cmd::kKwicSearch;
  command.enabled = [](const CMzrwscrol& view) {
    return document::canKwicSearch(view.state(), CMzrwscrol::searchBusy());
  };
  command.run = [](CMzrwscrol& view) { runKwicSearchCommand(view); };
  addViewCommand(std::move(command));
}

}  // namespace mzrw::view
