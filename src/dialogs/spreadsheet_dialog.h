// The conversion dialog: which row format the spreadsheet rows take, and
// whether a column with file name and line number leads each row.
#pragma once

#include <array>

#include <QDialog>

#include "document/spreadsheet.h"

class QCheckBox;

namespace mzrw::dialogs {

class SpreadsheetDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section SpreadSheet of the program's settings.
  explicit SpreadsheetDialog(QWidget* parent = nullptr);

  // The options chosen, valid after OK.
  const document::SpreadsheetOptions& options() const { return options_; }

  // Mode and TagInfo written and flushed.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void formatClicked(QCheckBox* box);

  document::SpreadsheetOptions options_;
  std::array<QCheckBox*, 5> formats_{};  // by mode value
  QCheckBox* tagInfo_ = nullptr;
};

}  // namespace mzrw::dialogs
