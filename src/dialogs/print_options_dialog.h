// The print options dialog: left offset, page header, lines per page,
// columns per line and the highest page printed (section Print).
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace mzrw::dialogs {

class PrintOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section Print of the program's settings.
  explicit PrintOptionsDialog(QWidget* parent = nullptr);

  // Refuses an offset outside 0 to 20; otherwise writes the five keys and
  // flushes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* offset_ = nullptr;
  QCheckBox* pageNumber_ = nullptr;
  QLineEdit* lines_ = nullptr;
  QLineEdit* columns_ = nullptr;
  QLineEdit* maxPage_ = nullptr;
};

}  // namespace mzrw::dialogs
