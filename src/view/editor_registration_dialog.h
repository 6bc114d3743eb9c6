// The editor's registration: the program, its command-line template and its
// working directory, kept in section TextEditor.
#pragma once

#include <QDialog>

class QLineEdit;

namespace mzrw::view {

class EditorRegistrationDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EditorRegistrationDialog(QWidget* parent = nullptr);

  // Writes the three keys as typed and flushes; an empty program is asked
  // about first.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void browse();

  QLineEdit* executable_ = nullptr;
  QLineEdit* cmdLine_ = nullptr;
  QLineEdit* directory_ = nullptr;
};

// Command 32826: the dialog, modally.
void runEditorRegistration(QWidget* parent);

}  // namespace mzrw::view
