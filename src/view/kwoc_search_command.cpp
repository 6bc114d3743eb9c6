/*
 * Runs a KWOC search from dialog to result view and registers its command. The dialog's answers go
 * into the shared request, from which the run input is filled field by field, and the keyword
 * lists are built from the request and the profile. A FinishedSearch record describing the run
 * then goes to the view together with the callback that searches. Settings are stored only after
 * the dialog closes with OK.
 */
#include "view/kwoc_search_command.h"

#include "dialogs/kwoc_search_dialog.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "search/kwoc_run.h"
#include "search/search_start.h"
#include "view/result_view.h"
#include "view/search_command_flow.h"
#include "view/view_commands.h"

namespace mzrw::view {

void runKwocSearchCommand(CMzrwscrol& view) {
  dialogs::ProgramState* state = beginSearchCommand(view);
  if (state == nullptr) return;
  dialogs::KwocSearchDialog dialog(state->request, view.window());
  if (dialog.exec() != QDialog::Accepted) return;

  // Cancel has already returned above, so a dismissed dialog neither marks the view running nor
  // changes the request.
  markSearchRunning(view, *state, false);
  takeDialogInputs(dialog.inputs(), dialog.choice().words, state->request);
  // A reference into the shared state, not a copy: it shows the answers just taken.
  const search::SearchRequest& request = state->request;
  search::KwocRunInput input;
  input.targets.targetSpecification = request.targetSpecification;
  input.targets.responsePath = request.responsePath;
  input.keyword1 = request.keyword1;
  input.keyword2 = request.keyword2;
  // Keyword 2 of a KWOC search is never reversed.
  search::buildKeywordLists(request, state->profile, request.keyword1IsGroup,
                            request.keyword2IsGroup, false, input.keyword1List,
                            input.keyword2List);
  // The store comes first, then the options are copied, then takeKwocOptions completes the input
  // from the profile; the record below reads input.options, so it has to follow all three.
  storeSearchSettings(&view, *state);
  input.options = state->options;
  search::takeKwocOptions(input, state->profile);

  document::FinishedSearch finished;
  finished.type = document::SearchType::Kwoc;
  finished.keyword1 = input.keyword1;
  finished.keyword2 = input.keyword2;
  finished.keyword1Group = request.keyword1IsGroup;
  finished.targets = input.targets;
  finished.keyword1Pattern = input.options.regex.Keyword1 == 1;
  // NoDialog == 1 is passed on as a flag. The callback holds the local input by reference and must
  // not outlive this call.
  runSearchInView(view, *state, input.options.NoDialog == 1, finished,
                  [&input](const search::RunEnvironment& env, search::SearchSink& sink,
                           search::RunControl& control) {
                    return search::RunKwocSearch(input, env, sink, control);
                  });
}

void registerKwocSearchCommand() {
  ViewCommand command;
  command.id = cmd::kKwocSearch;
  command.enabled = [](const CMzrwscrol& view) {
    return document::canKwocSearch(view.state(), CMzrwscrol::searchBusy());
  };
  command.run = [](CMzrwscrol& view) { runKwocSearchCommand(view); };
  addViewCommand(std::move(command));
}

}  // namespace mzrw::view
