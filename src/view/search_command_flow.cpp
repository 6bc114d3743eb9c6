/*
 * Carries a search command from its guard to its end messages. A command first calls
 * beginSearchCommand, then marks the view as running, takes over the dialog's inputs, stores the
 * settings and finally calls runSearchInView. The steps share the program state and two busy
 * flags, one for the program and one for the view; markSearchRunning sets them and the end of
 * runSearchInView clears them. A command that marks the view must therefore also reach the run, or
 * later searches stay refused.
 */
#include "view/search_command_flow.h"

#include <algorithm>
#include <memory>

#include <QPointer>

#include "dialogs/abort_dialog.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "search/histories.h"
#include "search/kwic_run.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

// The length is passed along because a string_view need not end in a null byte.
QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Shows one box per kind of outcome, in a fixed order: the run's own messages, memory, line cap,
// read errors, encodings, left-out targets. Several can appear after one run, and empty lists show
// nothing.
void showEndMessages(QWidget* parent, const search::RunReport& report) {
  for (std::string_view message : search::runEndMessages(report)) {
    dialogs::showMessage(parent, utf8(message));
  }
  if (report.outOfMemory) {
    dialogs::showMessage(parent, utf8(search::outOfMemoryMessage(report.linesKept)));
  }
  if (report.lineCapReached) dialogs::showMessage(parent, utf8(search::lineCapMessage(report.lineCap)));
  if (!report.readErrors.empty()) {
    QString unread = QStringLiteral("最後まで読めなかったファイルがあります。それまでの行は結果に残っています。\n");
    for (const search::UnreadTarget& target : report.readErrors) {
      unread += QStringLiteral("\n%1: %2").arg(dialogs::fromCp932(target.path),
                                              QString::fromStdString(target.reason));
    }
    dialogs::showMessage(parent, unread);
  }
  if (!report.encodings.empty()) {
    // A corpus of many converted files must not make a box taller than the
    // screen either.
    constexpr std::size_t kShownAtMost = 20;
    QString converted = QStringLiteral(
        "Shift-JIS (CP932) 以外の文字コードで読んだファイルや、置き換えた文字のあるファイルがあります。\n"
        "Shift-JIS にない文字は、全角なら〓、半角なら ? になっています。\n");
    // With 25 notes the box lists 20 and the closing line counts the other 5; with exactly 20
    // there is no closing line.
    const std::size_t shown = std::min(report.encodings.size(), kShownAtMost);
    for (std::size_t i = 0; i < shown; ++i) {
      const search::EncodingNote& note = report.encodings[i];
      converted += QStringLiteral("\n%1: %2").arg(dialogs::fromCp932(note.path),
                                                  utf8(search::describeReadEncoding(note.how)));
    }
    if (report.encodings.size() > shown)
      converted += QStringLiteral("\nほか %1 件").arg(report.encodings.size() - shown);
    dialogs::showMessage(parent, converted);
  }
  if (!report.leftOut.empty()) {
    // A folder of such names must not make a box taller than the screen.
    constexpr std::size_t kShownAtMost = 20;
    QString leftOut = QStringLiteral("検索できなかったファイルやフォルダがあります。\n");
    const std::size_t shown = std::min(report.leftOut.size(), kShownAtMost);
    for (std::size_t i = 0; i < shown; ++i) {
      const search::LeftOutTarget& target = report.leftOut[i];
      leftOut += QStringLiteral("\n%1: %2%3")
                     .arg(utf8(target.shown), utf8(target.reason),
                          target.isFolder ? QStringLiteral(" (フォルダ)") : QString());
    }
    if (report.leftOut.size() > shown)
      leftOut += QStringLiteral("\nほか %1 件").arg(report.leftOut.size() - shown);
    dialogs::showMessage(parent, leftOut);
  }
}

}  // namespace

// A missing program state or run control gives nullptr silently; only the busy case shows a
// message. The options are reloaded after these checks, so a refused command leaves those of the
// current run untouched.
dialogs::ProgramState* beginSearchCommand(CMzrwscrol& view) {
  if (!dialogs::hasProgramState() || dialogs::programState().runControl == nullptr) return nullptr;
  dialogs::ProgramState& state = dialogs::programState();
  const search::RunControl& control = *state.runControl;
  // Either flag is enough to refuse: one covers a search in any view, the other this view alone.
  if (control.SearchBusy || view.state().viewBusy) {
    dialogs::showMessage(&view, utf8(document::kRangeRefineBusyMessage));
    return nullptr;
  }
  search::loadOptions(state.profile, state.options);
  dialogs::setBeepsOff(state.options.Beep == 1);
  return &state;
}

// Call this only after beginSearchCommand has returned a state, since the run control is used
// without a null check.
void markSearchRunning(CMzrwscrol& view, dialogs::ProgramState& state, bool positionMode) {
  view.state().viewBusy = true;
  state.runControl->SearchBusy = true;
  view.state().positionMode = positionMode;
}

// Copies field by field, so whatever else the request holds stays as it was. A box counts as
// ticked only when its value is exactly 1.
void takeDialogInputs(const search::SearchRequest& inputs, const search::WordGroupChoice& words,
                      search::SearchRequest& request) {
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
  // Has to come last, because the targets are worked out from the texts copied above.
  request.deriveTargets();
}

// Both saves go into the profile before the flush; a flush made earlier would miss the new values.
void storeSearchSettings(QWidget* parent, dialogs::ProgramState& state) {
  const search::SearchRequest& request = state.request;
  search::SaveSearchSettings(state.profile, request, state.histories,
                             request.keyword1IsWord, request.keyword2IsWord);
  search::saveOptions(state.profile, state.options);
  dialogs::flushSettings(parent);
}

// Runs the search to its end before returning. Since the view or its frame may go meanwhile,
// everything after the run reaches the view through the watched pointer, while the shared pointer
// keeps the document alive.
void runSearchInView(CMzrwscrol& view, dialogs::ProgramState& state, bool noDialog,
                     const document::FinishedSearch& finished, const SearchRun& run) {
  search::RunControl& control = *state.runControl;
  auto* gui = dynamic_cast<dialogs::GuiRunControl*>(&control);
  // The run keeps the document and watches the view: a view is never
  // closed while it runs, but nothing may depend on that.
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  QPointer<CMzrwscrol> watched(&view);
  QWidget* frame = view.window();

  view.state().searchType = finished.type;
  view.state().appendState = document::AppendState::Holding;
  // A stop request left standing would otherwise end the new run at once.
  control.StopRequested = false;
  document->SetTitleSuffix(QStringLiteral("「検索中」"));
  // The frame owns the dialog; the pointer follows it should the frame go.
  QPointer<dialogs::AbortDialog> abort;
  if (!noDialog) {
    abort = new dialogs::AbortDialog(control, frame);
    abort->show();
  }
  // The callback holds its own reference to the document. With any other kind of run control the
  // views are refreshed only once, after the run.
  if (gui != nullptr) gui->setRefresh([document] { document->refreshViews(); });

  const search::RunEnvironment env{state.profile, state.drives};
  const search::RunReport report = run(env, document->core(), control);

  // Emptied right after the run, so that the callback no longer keeps the document alive.
  if (gui != nullptr) gui->setRefresh({});
  // Null when no dialog was wanted or when the frame has already deleted it, so nothing is deleted
  // twice.
  if (abort) {
    abort->closeForRunEnd();
    delete abort.data();
  }
  if (watched) {
    document::recordFinishedSearch(watched->state(), document->core(), finished, report);
  } else {
    // Without a view there is no state to record into, but the document must still know that it
    // holds a search result.
    document->core().SetCurrentKind(document::ResultKind::SearchResult);
  }
  document->refreshViews();
  document->RestoreTitle();
  showEndMessages(watched ? static_cast<QWidget*>(watched.data()) : frame, report);

  // The busy flags fall only after the end messages, so a search started while a box is still open
  // is refused.
  control.StopRequested = false;
  control.SearchBusy = false;
  if (watched) watched->state().viewBusy = false;
  // The request outlives the run, so this run's targets are emptied rather than left for the next
  // one.
  state.request.targetSpecification.clear();
  state.request.responsePath.clear();
  dialogs::beep();
}

}  // namespace mzrw::view
