// The program's own help (57666): the manual's pages of the resources in a
// window that stays open beside the program, with the contents, back and
// forward one click (or Alt+key) away.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace mzrw::app {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QTextBrowser* page() const { return page_; }

 private:
  QTextBrowser* page_;
};

}  // namespace mzrw::app
