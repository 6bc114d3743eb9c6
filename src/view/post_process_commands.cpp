/*
 * Runs the tasks that work on a result set already shown, and the word list, each from its dialog
 * to its report. A task function first gets the shared run control and refuses while anything
 * runs, then opens its dialog, keeps the document by shared pointer, runs the core task, clears
 * the control's flags and reports through a message or a refreshed view. SearchBusy and
 * StopRequested on that control are shared with the rest of the program, so a path that raises
 * them must lower them again.
 */
#include "view/post_process_commands.h"

#include <memory>
#include <new>
#include <string_view>

#include "dialogs/advanced_sort_dialog.h"
#include "dialogs/collocation_dialog.h"
#include "dialogs/collocation_stats_window.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/save_options_dialog.h"
#include "dialogs/settings_flush.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/spreadsheet_dialog.h"
#include "dialogs/word_list_dialog.h"
#include "document/collocation_stats_task.h"
#include "document/document_state.h"
#include "document/post_processing.h"
#include "document/word_list.h"
#include "resources/command_ids.h"
#include "search/run_control.h"
#include "search/run_outcome.h"
#include "search/search_options.h"
#include "text/codepage.h"
#include "view/result_document.h"
#include "view/dispersion_plot_command.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {
namespace {

constexpr std::string_view kSortAgainQuestion = "えっ、またやるの？(-_-;)";

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null while no program state exists; the task functions then return without a message.
search::RunControl* runControl() {
  if (!dialogs::hasProgramState()) return nullptr;
  return dialogs::programState().runControl;
}

// Sort, collocation and conversion do not start while anything runs.
bool refusedWhileBusy(CMzrwscrol& view) {
  if (document::checkNotBusy(view.state(), CMzrwscrol::searchBusy()) ==
      document::GuardOutcome::Done)
    return false;
  dialogs::showMessage(&view, utf8(document::kBusyMessage));
  return true;
}

// The set the task filled is shown from its start in every view.
void showFilledSet(CMzrwscrol& view) {
  // The refresh reaches every view of the document through its signal, but the scroll to the start
  // moves just the view the command came from.
  view.GetDocument().refreshViews();
  view.scrollToStart();
}

// After the end beep: memory that ran out (nothing changed, so nothing new
// is shown) or a cap that left lines out.
void reportTask(CMzrwscrol& view, const document::TaskReport& report) {
  if (report.outOfMemory()) {
    view.GetDocument().refreshViews();
    dialogs::showMessage(&view, utf8(search::outOfMemoryMessage(report.linesHeld)));
    return;
  }
  // Any other outcome ends silently and leaves the views as they are.
  if (report.outcome != document::TaskOutcome::Done) return;
  showFilledSet(view);
  if (report.sortCut) dialogs::showMessage(&view, utf8(document::sortCutMessage(*report.sortCut)));
}

// A No to a close prompt during the task asked it to stop; it has ended.
void taskEnded(search::RunControl& control) {
  // Both flags are cleared together: a stop request left standing would carry over to the next
  // task that uses this control.
  control.SearchBusy = false;
  control.StopRequested = false;
}

// What kept files out of a word list, or why there is none: one message.
void reportWordList(CMzrwscrol& view, const document::WordListReport& report) {
  // The checks go from the causes that end the report to those that can be listed together:
  // memory, a stop by the user (silent), then a failed listing. Only after these are the unread
  // files gathered, since they may accompany either a finished list or none.
  if (report.task.outOfMemory()) return reportTask(view, report.task);
  if (report.stopped) return;
  if (report.listingFailed) {
    dialogs::showMessage(&view, utf8(search::kListingFailedMessage) + QStringLiteral("\n") +
                                    QString::fromStdString(report.listingError));
    return;
  }
  QStringList problems;
  if (!report.responseError.empty())
    problems << utf8(search::kResponseOpenFailedMessage) + QStringLiteral("\n") +
                    QString::fromStdString(report.responseError);
  // The cap counts entries in `problems`, not files, so a response file error takes one of the ten
  // places. With 12 unread files, ten are named and "…" follows; with a response file error as
  // well, nine are named before the "…".
  constexpr qsizetype kShownFiles = 10;
  for (const search::UnreadTarget& unread : report.unread) {
    if (problems.size() == kShownFiles) {
      problems << QStringLiteral("…");
      break;
    }
    // Paths arrive in code page 932 and must be converted before they join the UTF-8 reason in one
    // message.
    problems << QString::fromStdString(text::cp932ToUtf8(unread.path)) + QStringLiteral(": ") +
                    QString::fromStdString(unread.reason);
  }
  // With a finished list the problems are a side note, shown after the list itself; below, without
  // one, they are the explanation and get the open-failed heading put in front.
  if (report.task.outcome == document::TaskOutcome::Done) {
    showFilledSet(view);
    if (!problems.isEmpty())
      dialogs::showMessage(&view, QStringLiteral("読めなかったファイルは数えていません。\n") +
                                      problems.join(QLatin1Char('\n')));
    return;
  }
  problems.prepend(utf8(search::kFileOpenFailedMessage));
  dialogs::showMessage(&view, problems.join(QLatin1Char('\n')));
}

// Unlike postProcessEnabled this does not look at the document, since a word list is made from
// files and not from the lines shown.
bool wordListEnabled(const CMzrwscrol& view) {
  return document::canMakeWordList(view.state(), CMzrwscrol::searchBusy());
}

bool postProcessEnabled(const CMzrwscrol& view) {
  return document::canPostProcess(view.state(), view.GetDocument().core(),
                                  CMzrwscrol::searchBusy());
}

}  // namespace

namespace {

// The one-key and the advanced sort differ only in their dialog.
template <typename Dialog>
void runSortWith(CMzrwscrol& view) {
  // The order matters: the control is needed for every later step, and the busy check comes before
  // the question and the dialog, so a refused user is not asked anything.
  search::RunControl* control = runControl();
  if (control == nullptr || refusedWhileBusy(view)) return;
  if (document::asksBeforeSorting(view.state())) {
    if (!dialogs::askYesNo(&view, utf8(kSortAgainQuestion))) return;
    // Nothing else may start while the dialog is open.
    control->SearchBusy = true;
  }
  Dialog dialog(view.window());
  if (dialog.exec() != QDialog::Accepted) {
    // Cancel has to lower the flag raised after the question, or the program would count as busy
    // with nothing running. When no question was asked this changes nothing.
    control->SearchBusy = false;
    return;
  }
  // This copy of the shared pointer keeps the document alive until the report is done, whatever
  // happens to its other holders.
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  const document::TaskReport report =
      document::runSortTask(document->core(), view.state(), dialog.options(), control);
  taskEnded(*control);
  dialogs::beep();
  reportTask(view, report);
}

}  // namespace

void runSortCommand(CMzrwscrol& view) { runSortWith<dialogs::SortDialog>(view); }

void runAdvancedSortCommand(CMzrwscrol& view) {
  runSortWith<dialogs::AdvancedSortDialog>(view);
}

void runCollocationCommand(CMzrwscrol& view) {
  search::RunControl* control = runControl();
  if (control == nullptr || refusedWhileBusy(view)) return;
  dialogs::CollocationDialog dialog(view.window());
  if (dialog.exec() != QDialog::Accepted) return;
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  // Raised only after the dialog is accepted, so the cancel path above has no flag to lower.
  control->SearchBusy = true;
  const document::TaskReport report =
      document::runCollocationTask(document->core(), view.state(), dialog.options(), control);
  taskEnded(*control);
  dialogs::beep();
  reportTask(view, report);
}

void runCollStatsCommand(CMzrwscrol& view) {
  search::RunControl* control = runControl();
  if (control == nullptr || refusedWhileBusy(view)) return;
  // The measures need word frequencies from the searched files themselves, so without recorded
  // targets the window is not opened at all.
  if (view.state().searchedTargets.empty()) {
    dialogs::showMessage(&view, QStringLiteral("このウィンドウの結果を検索したファイルが分からないため、"
                                               "語の頻度を数えられません (作業ファイルから開いた結果など)。"));
    return;
  }
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  // The window calls this function for a measurement with the options it passes, so it must leave
  // flags and title as it found them each time. The reference to `view` and the raw `control`
  // pointer hold because exec() below keeps this function's frame in place while the window is
  // open. The local named `document` does not hide the namespace, as a name before :: is looked up
  // without regard to variables.
  dialogs::CollStatsWindow window(
      [&view, document, control](const document::CollStatsOptions& options) {
        dialogs::ProgramState& state = dialogs::programState();
        control->SearchBusy = true;
        // The view is marked busy besides the program-wide flag; both are lowered after the
        // measurement, and the title suffix set next is taken off again by RestoreTitle.
        view.state().viewBusy = true;
        document->SetTitleSuffix(QStringLiteral("「計算中」"));
        document::CollStatsReport report;
        // Memory running out must not leave this function as an exception: the title and both busy
        // flags are put back only below the catch.
        try {
          report = document::measureShownSet(document->core(), view.state(), state.drives,
                                             state.profile, view.state().searchedTargets,
                                             options, control);
        } catch (const std::bad_alloc&) {
          // Emptied first, so that the window gets no half-filled figures beside the out-of-memory
          // mark.
          report = {};
          report.outOfMemory = true;
        }
        document->RestoreTitle();
        view.state().viewBusy = false;
        taskEnded(*control);
        dialogs::beep();
        return report;
      },
      view.window());
  window.exec();
}

void runSpreadsheetCommand(CMzrwscrol& view) {
  search::RunControl* control = runControl();
  if (control == nullptr || refusedWhileBusy(view)) return;
  dialogs::SpreadsheetDialog dialog(view.window());
  if (dialog.exec() != QDialog::Accepted) return;
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  const document::TaskReport report =
      document::runConversionTask(document->core(), view.state(), dialog.options(),
                                  dialogs::programState().profile, control);
  // SearchBusy is not raised in this function, so only a stop request has to be cleared.
  control->StopRequested = false;
  reportTask(view, report);
}

void runWordListCommand(CMzrwscrol& view) {
  search::RunControl* control = runControl();
  if (control == nullptr || refusedWhileBusy(view)) return;
  dialogs::ProgramState& state = dialogs::programState();
  dialogs::WordListDialog dialog(state.request, view.window());
  if (dialog.exec() != QDialog::Accepted) return;
  // The next search offers the files chosen here, as a search leaves them.
  const search::SearchRequest& chosen = dialog.files();
  // Only the four file fields are taken over; assigning the whole request would also replace the
  // other search settings in memory.
  state.request.fileName = chosen.fileName;
  state.request.directory = chosen.directory;
  state.request.responseFile = chosen.responseFile;
  state.request.responseDirectory = chosen.responseDirectory;
  // Has to run after the four fields are set and before targetSpecification and responsePath are
  // read for the word list below.
  state.request.deriveTargets();
  // Stored before the task starts, so the chosen files are kept even when the list is stopped or
  // fails.
  search::saveSearchSettings(state.profile, state.request);
  dialogs::flushSettings(&view);

  document::WordListFiles files;
  files.targetSpecification = state.request.targetSpecification;
  files.responsePath = state.request.responsePath;
  // Only a stored 1 includes subfolders; a missing entry reads as 0, and 0, 2 or any other number
  // leaves them out.
  files.recurse = state.profile.GetProfileInt("Options", "Subdir", 0) == 1;
  files.encoding = search::inputEncodingSetting(state.profile);
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  control->SearchBusy = true;
  const document::WordListReport report = document::runWordListTask(
      document->core(), view.state(), state.drives, files, dialog.options(), control);
  taskEnded(*control);
  dialogs::beep();
  reportWordList(view, report);
}

void runSaveOptionsCommand(CMzrwscrol& view) {
  // Needs the program state but neither the run control nor the busy check, since no task follows
  // the dialog.
  if (!dialogs::hasProgramState()) return;
  dialogs::SaveOptionsDialog dialog(view.window());
  dialog.exec();
}

void registerPostProcessCommands() {
  const auto add = [](int id, void (*run)(CMzrwscrol&), bool alwaysEnabled) {
    ViewCommand command;
    command.id = id;
    // Save options is the one command here left without a condition, as it needs neither results
    // nor an idle program.
    if (!alwaysEnabled) command.enabled = postProcessEnabled;
    command.run = run;
    addViewCommand(std::move(command));
  };
  add(cmd::kSort, runSortCommand, false);
  add(cmd::kAdvancedSort, runAdvancedSortCommand, false);
  add(cmd::kCollocation, runCollocationCommand, false);
  add(cmd::kCollStats, runCollStatsCommand, false);
  add(cmd::kSpreadsheet, runSpreadsheetCommand, false);
  add(cmd::kDispersionPlot, runDispersionPlotCommand, false);
  // Built by hand because `add` can set only postProcessEnabled or no condition, and the word list
  // has its own.
  ViewCommand wordList;
  wordList.id = cmd::kWordList;
  wordList.enabled = wordListEnabled;
  wordList.run = runWordListCommand;
  addViewCommand(std::move(wordList));
  add(cmd::kSaveOptions, runSaveOptionsCommand, true);
}

}  // namespace mzrw::view
