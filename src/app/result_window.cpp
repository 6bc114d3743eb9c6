/*
 * Hosts one view of a shared document and decides when its window may go. A close from the user
 * reaches closeEvent, which asks first; the close command asks once for the document and then
 * calls closeWithoutAsking on each window that shows it. asked_ carries a given answer into
 * closeEvent, so the question is not put twice. While the view is busy closePending_ records the
 * wish, and finishPendingClose must be called after the task to carry it out.
 */
#include "app/result_window.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "view/document_files.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {

ResultWindow::ResultWindow(std::shared_ptr<view::ResultDocument> document, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)) {
  setAttribute(Qt::WA_DeleteOnClose);
  view_ = new view::CMzrwscrol(document_, this);
  setWidget(view_);
  setWindowIcon(QIcon(QStringLiteral(":/icons/mzrw.svg")));
  // A suspended document closes every window on it.
  connect(document_.get(), &view::ResultDocument::closeRequested, this,
          &ResultWindow::closeWithoutAsking);
}

ResultWindow::~ResultWindow() = default;

bool ResultWindow::isBusy() const { return view_->state().viewBusy; }

ResultWindow::CloseAnswer ResultWindow::askToClose(bool wholeDocument) {
  if (document::checkClose(view_->state()) == document::CloseOutcome::MayClose) {
    if (!wholeDocument && document_->viewCount() > 1) return CloseAnswer::MayClose;
    return view::askToSaveChanges(this, *document_, view::SaveMode::Save) ==
                   view::SaveAnswer::Cancelled
               ? CloseAnswer::Cancelled
               : CloseAnswer::MayClose;
  }
  const bool goOn = dialogs::askYesNo(
      this, QString::fromUtf8(document::kSearchRunningQuestion.data(),
                              static_cast<qsizetype>(document::kSearchRunningQuestion.size())));
  // Either answer ends in Busy, so the window stays for now; a No merely asks the running task to
  // stop.
  if (!goOn && dialogs::hasProgramState() && dialogs::programState().runControl != nullptr)
    dialogs::programState().runControl->StopRequested = true;
  return CloseAnswer::Busy;
}

void ResultWindow::closeWithoutAsking() {
  if (isBusy()) {
    closePending_ = true;
    return;
  }
  asked_ = true;
  close();
}

void ResultWindow::finishPendingClose() {
  // Cleared before asking, so a cancelled save leaves an ordinary open window with no close
  // waiting.
  closePending_ = false;
  if (askToClose(false) != CloseAnswer::MayClose) return;
  asked_ = true;
  close();
}

bool ResultWindow::handlesCommand(int id, bool& enabled) const {
  if (id != cmd::kFileClose) return false;
  enabled = true;
  return true;
}

void ResultWindow::runCommand(int id) {
  if (id != cmd::kFileClose) return;
  // Closing the document closes every window that shows it.
  if (!SaveModified()) return;
  QMdiArea* area = mdiArea();
  if (area == nullptr) {
    closeWithoutAsking();
    return;
  }
  // subWindowList returns a list of its own, so windows that close during the loop do not disturb
  // it.
  for (QMdiSubWindow* window : area->subWindowList()) {
    auto* result = qobject_cast<ResultWindow*>(window);
    if (result != nullptr && result->document() == document_) result->closeWithoutAsking();
  }
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  if (!asked_ && askToClose(false) != CloseAnswer::MayClose) {
    event->ignore();
    return;
  }
  // The answer counts for one close; a later close event asks afresh.
  asked_ = false;
  QMdiSubWindow::closeEvent(event);
}

}  // namespace mzrw::app
