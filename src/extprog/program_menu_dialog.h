// The external-program menu: the 26 slots in two columns, each with its run
// button, its title and its register button; and the option whether the
// menu stays open after a start.
#pragma once

#include <array>

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace mzrw::extprog {

class ProgramMenuDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ProgramMenuDialog(QWidget* parent = nullptr);

  // The run button of `slot`: its program, closing the menu unless NoExit
  // is 1; a free slot beeps and opens its registration instead.
  void runProgram(int slot);
  // The register button of `slot`.
  void registerProgram(int slot);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showTitle(int slot);
  void options();

  std::array<QLineEdit*, 26> titles_{};
  int noExit_ = 0;
};

// Option dialog 126: one check box for NoExit.
class ProgramOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ProgramOptionsDialog(bool noExit, QWidget* parent = nullptr);
  bool noExit() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* box_ = nullptr;
};

// Command 32792: the menu, modally.
void runProgramMenu(QWidget* parent);

}  // namespace mzrw::extprog
