/*
 * Collects the hits of the result set a view shows, counts the lines of their files and opens a
 * window that plots them. The busy flag is held only during the count, and a stop request there
 * ends the command without a window. The window gets a callback that leads from a tick back to its
 * line in the view.
 */
#include "view/dispersion_plot_command.h"

#include <QPointer>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/dispersion.h"
#include "document/document_state.h"
#include "document/post_processing.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "text/codepage.h"
#include "view/dispersion_window.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::view {
namespace {

// The window deletes itself on close, and the QPointer then turns null by itself.
QPointer<DispersionWindow> lastWindow;

QString fromCp932(const std::string& bytes) {
  return QString::fromStdString(text::cp932ToUtf8(bytes));
}

}  // namespace

DispersionWindow* lastDispersionWindow() { return lastWindow.data(); }

void runDispersionPlotCommand(CMzrwscrol& view) {
  if (!dialogs::hasProgramState()) return;
  dialogs::ProgramState& program = dialogs::programState();
  search::RunControl* control = program.runControl;
  if (control == nullptr) return;
  if (document::checkNotBusy(view.state(), CMzrwscrol::searchBusy()) !=
      document::GuardOutcome::Done) {
    dialogs::showMessage(&view, QString::fromUtf8(document::kBusyMessage.data(),
                                                  static_cast<qsizetype>(document::kBusyMessage.size())));
    return;
  }
  const document::CMzrwDoc& doc = view.GetDocument().core();
  // The kind and the number of lines are kept from before the count, so that showHit can compare
  // them with what the view shows later.
  const document::ResultKind kind = doc.currentKind();
  const std::size_t lines = doc.currentResults().GetCount();
  document::Dispersion dispersion =
      document::collectDispersion(doc.currentResults(), view.state().prefixFormat);
  // Counting the files' lines reads them again: the busy flag keeps other
  // tasks out while the pump keeps the window alive.
  control->SearchBusy = true;
  document::countFileLines(dispersion, program.drives,
                           search::inputEncodingSetting(program.profile), control);
  // The request is read before it is cleared. Clearing it on both paths keeps the next task from
  // finding an old one.
  const bool stopped = control->StopRequested;
  control->SearchBusy = false;
  control->StopRequested = false;
  if (stopped) return;

  const QString keyword = fromCp932(view.state().keyword1);
  // The plot stands for the set it was drawn from: once the view shows
  // another (or the same kind refilled), its indices name other lines.
  QPointer<CMzrwscrol> target(&view);
  // The view may go before the plot window does, hence the QPointer. A plot drawn from 120 lines
  // refuses a click once the set has 95, where index 110 would name no line.
  auto showHit = [target, kind, lines](std::size_t index) {
    if (target.isNull()) return false;
    const document::CMzrwDoc& now = target->GetDocument().core();
    if (now.currentKind() != kind || now.currentResults().GetCount() != lines) return false;
    target->scrollToLine(index);
    return true;
  };
  auto* window = new DispersionWindow(DispersionPicture(std::move(dispersion), keyword),
                                      std::move(showHit), view.window());
  window->setWindowTitle(QStringLiteral("分散プロット - 「%1」").arg(keyword));
  window->setAttribute(Qt::WA_DeleteOnClose);
  lastWindow = window;
  window->show();
}

}  // namespace mzrw::view
