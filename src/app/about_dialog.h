// The about box (dialog 100): the program's icon, name and version.
#pragma once

#include <QDialog>

namespace mzrw::app {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace mzrw::app
