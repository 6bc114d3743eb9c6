// A result window: the child window of the main frame that holds one result
// view of a document. It is the command route's child-window link, and it
// asks before it closes while its view is busy.
#pragma once

#include <memory>

#include <QMdiSubWindow>

#include "view/command_target.h"

namespace mzrw::view {
class CMzrwscrol;
class ResultDocument;
}

namespace mzrw::app {

class ResultWindow : public QMdiSubWindow, public view::CommandTarget {
  Q_OBJECT

 public:
  explicit ResultWindow(std::shared_ptr<view::ResultDocument> document,
                        QWidget* parent = nullptr);
  ~ResultWindow() override;

  view::CMzrwscrol* resultView() const { return view_; }
  const std::shared_ptr<view::ResultDocument>& document() const { return document_; }

  // True while a task of the view runs; the window cannot go away then.
  bool isBusy() const;

  enum class CloseAnswer { MayClose, Busy, Cancelled };
  // The document's save-modified step: while the view is busy, asks whether
  // to go on ("No" requests the stop) and refuses (Busy); otherwise a
  // modified document is offered for saving (Cancelled when the user
  // cancels or the save fails). Unless `wholeDocument`, the question comes
  // only when no other window shows the document: closing one of several
  // loses nothing.
  CloseAnswer askToClose(bool wholeDocument = true);
  // True when it may close.
  bool SaveModified() { return askToClose() == CloseAnswer::MayClose; }

  // Closes without asking. A busy window closes as soon as its task ends,
  // since the task still uses it.
  void closeWithoutAsking();
  bool closePending() const { return closePending_; }
  // The task a pending close waited for has ended: what it made is offered
  // for saving, and the window goes unless the user cancels.
  void finishPendingClose();

  bool handlesCommand(int id, bool& enabled) const override;
  void runCommand(int id) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::shared_ptr<view::ResultDocument> document_;
  view::CMzrwscrol* view_;
  bool asked_ = false;  // SaveModified already answered for this close
  bool closePending_ = false;
};

}  // namespace mzrw::app
