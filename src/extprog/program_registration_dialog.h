// The registration of one external program: title, program file, command
// line and working directory of a slot.
#pragma once

#include <QDialog>

class QLineEdit;

namespace mzrw::extprog {

class ProgramRegistrationDialog : public QDialog {
  Q_OBJECT

 public:
  ProgramRegistrationDialog(int slot, QWidget* parent = nullptr);

  // An empty program is asked about; an empty title takes the program's
  // file name. Writes the four values and flushes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void browse();
  void clearFields();

  int slot_;
  QLineEdit* title_ = nullptr;
  QLineEdit* file_ = nullptr;
  QLineEdit* cmdLine_ = nullptr;
  QLineEdit* directory_ = nullptr;
};

}  // namespace mzrw::extprog
