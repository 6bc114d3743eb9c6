// The save options dialog: which sets a text save writes, the shown set
// alone, a selection of sets under their headers, or everything.
#pragma once

#include <utility>
#include <vector>

#include <QDialog>

#include "document/save_text.h"

class QCheckBox;
class QRadioButton;

namespace mzrw::dialogs {

class SaveOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section SaveOptions of the program's settings.
  explicit SaveOptionsDialog(QWidget* parent = nullptr);

  const document::SaveTextOptions& options() const { return options_; }

  // The eight keys (and the encoding once chosen) written and flushed.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void clicked(document::SaveBox box, bool checked);
  void showOptions();

  document::SaveTextOptions options_;
  std::vector<std::pair<document::SaveBox, QCheckBox*>> boxes_;
  QRadioButton* cp932_ = nullptr;
  QRadioButton* utf8_ = nullptr;
};

}  // namespace mzrw::dialogs
