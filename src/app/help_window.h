// The program's own help (57666): one page of the resources in a window
// that stays open beside the program.
#pragma once

#include <QDialog>

namespace mzrw::app {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace mzrw::app
