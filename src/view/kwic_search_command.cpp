#include "view/kwic_search_command.h"

#include <memory>

#include <QPointer>

#include "dialogs/abort_dialog.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "search/histories.h"
#include "search/kwic_run.h"
#include "search/run_outcome.h"
#include "search/search_options.h"
#include "search/search_start.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {
namespace {

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog's inputs become the current search settings.
void takeInputs(const dialogs::KwicSearchDialog& dialog, search::SearchRequest& request) {
  const search::SearchRequest& inputs = dialog.inputs();
  const search::WordGroupChoice& words = dialog.choice().words;
  request.keyword1 = inputs.keyword1;
  request.keyword2 = inputs.keyword2;
  request.fileName = inputs.fileName;
  request.directory = inputs.directory;
  request.responseFile = inputs.responseFile;
  request.responseDirectory = inputs.responseDirectory;
  request.keyword1IsWord = words.Word1 == 1;
  request.keyword1IsGroup = words.Group1 == 1;
  request.keyword2IsWord = words.Word2 == 1;
  request.keyword2IsGroup = words.Group2 == 1;
  request.deriveTargets();
}

// Section Setting, the histories and the options. A failed flush is told
// once, and does not keep the search from running.
void storeSettings(QWidget* parent, dialogs::ProgramState& state) {
  const search::SearchRequest& request = state.request;
  search::SaveSearchSettings(state.profile, request, state.histories,
                             request.keyword1IsWord, request.keyword2IsWord);
  search::saveOptions(state.profile, state.options);
  dialogs::flushSettings(parent);
}

void showEndMessages(QWidget* parent, const search::RunReport& report) {
  for (std::string_view message : search::runEndMessages(report)) {
    dialogs::showMessage(parent, utf8(message));
  }
  if (report.readErrors.empty()) return;
  QString unread = QStringLiteral("最後まで読めなかったファイルがあります。それまでの行は結果に残っています。\n");
  for (const search::UnreadTarget& target : report.readErrors) {
    unread += QStringLiteral("\n%1: %2").arg(dialogs::fromCp932(target.path),
                                            QString::fromStdString(target.reason));
  }
  dialogs::showMessage(parent, unread);
}

void runSearch(CMzrwscrol& view, dialogs::ProgramState& state,
               search::KwicRunInput input) {
  search::RunControl& control = *state.runControl;
  auto* gui = dynamic_cast<dialogs::GuiRunControl*>(&control);
  // The run keeps the document and watches the view: a view is never
  // closed while it runs, but nothing may depend on that.
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  QPointer<CMzrwscrol> watched(&view);
  QWidget* frame = view.window();

  view.state().searchType = document::SearchType::Kwic;
  view.state().appendState = document::AppendState::Holding;
  control.StopRequested = false;
  document->SetTitleSuffix(QStringLiteral("「検索中」"));
  // The frame owns the dialog; the pointer follows it should the frame go.
  QPointer<dialogs::AbortDialog> abort;
  if (input.options.NoDialog != 1) {
    abort = new dialogs::AbortDialog(control, frame);
    abort->show();
  }
  if (gui != nullptr) gui->setRefresh([document] { document->refreshViews(); });

  const search::RunEnvironment env{state.profile, state.drives};
  const search::RunReport report =
      search::RunKwicSearch(input, env, document->core(), control);

  if (gui != nullptr) gui->setRefresh({});
  if (abort) {
    abort->closeForRunEnd();
    delete abort.data();
  }
  document::FinishedSearch finished;
  finished.type = document::SearchType::Kwic;
  finished.keyword1 = input.keyword1;
  finished.keyword2 = input.keyword2;
  if (watched) {
    document::recordFinishedSearch(watched->state(), document->core(), finished, report);
  } else {
    document->core().SetCurrentKind(document::ResultKind::SearchResult);
  }
  document->refreshViews();
  document->RestoreTitle();
  showEndMessages(watched ? static_cast<QWidget*>(watched.data()) : frame, report);

  control.StopRequested = false;
  control.SearchBusy = false;
  if (watched) watched->state().viewBusy = false;
  state.request.targetSpecification.clear();
  state.request.responsePath.clear();
  dialogs::beep();
}

}  // namespace

void runKwicSearchCommand(CMzrwscrol& view) {
  if (!dialogs::hasProgramState() || dialogs::programState().runControl == nullptr) return;
  dialogs::ProgramState& state = dialogs::programState();
  search::RunControl& control = *state.runControl;
  if (control.SearchBusy || view.state().viewBusy) {
    dialogs::showMessage(&view, utf8(document::kRangeRefineBusyMessage));
    return;
  }
  search::loadOptions(state.profile, state.options);
  dialogs::setBeepsOff(state.options.Beep == 1);

  dialogs::KwicSearchDialog dialog(state.request, view.window());
  if (dialog.exec() != QDialog::Accepted) return;

  view.state().viewBusy = true;
  control.SearchBusy = true;
  view.state().positionMode = false;
  takeInputs(dialog, state.request);
  const search::SearchRequest& request = state.request;
  search::KwicRunInput input = search::makeKwicRunInput(
      request, state.options, state.profile, request.keyword1IsGroup,
      request.keyword2IsGroup, false);
  storeSettings(&view, state);
  input.options = state.options;
  runSearch(view, state, std::move(input));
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
