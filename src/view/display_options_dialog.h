// Dialog 140: the tab width of the spreadsheet display.
#pragma once

#include <QDialog>

class QLineEdit;

namespace mzrw::view {

class DisplayOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DisplayOptionsDialog(QWidget* parent = nullptr);

  QLineEdit* tabWidthEdit() const { return edit_; }

  // OK: a width of 4 to 30 is stored as typed and used from now on;
  // anything else is refused and the dialog stays open.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
};

}  // namespace mzrw::view
