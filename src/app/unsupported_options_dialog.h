// Dialog 134: the bars and the placement saving, effective from the next
// start.
#pragma once

#include <QDialog>

class QCheckBox;

namespace mzrw::app {

class UnsupportedOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads Display/ToolBar1, ToolBar2, StatusBar and WindowSize/Save.
  explicit UnsupportedOptionsDialog(QWidget* parent = nullptr);

  // Writes the four keys and flushes, then closes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* noToolBar1_;
  QCheckBox* toolBar2_;
  QCheckBox* noStatusBar_;
  QCheckBox* savePlacement_;
};

}  // namespace mzrw::app
