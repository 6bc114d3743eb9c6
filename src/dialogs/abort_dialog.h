// Dialog 111, "がんばろう! REZI": shown while a search runs (unless the
// options ask for no dialog). Its one button, and closing it, ask the run
// to stop at its next line.
#pragma once

#include <QDialog>

namespace mzrw::search {
class RunControl;
}

namespace mzrw::dialogs {

class AbortDialog : public QDialog {
  Q_OBJECT

 public:
  AbortDialog(search::RunControl& control, QWidget* parent);

  // The run ended: the dialog goes without asking for anything.
  void closeForRunEnd();

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void requestStop();

  search::RunControl& control_;
  bool ending_ = false;
};

}  // namespace mzrw::dialogs
