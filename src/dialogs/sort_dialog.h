// The sort dialog: the word position the sort keys on, the order, the
// sentence-end test, the European comparison and the most lines to sort.
#pragma once

#include <QDialog>

#include "document/concordance_sort.h"

class QCheckBox;
class QLineEdit;

namespace mzrw::dialogs {

class WordPositionGroup;

class SortDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section Sort of the program's settings.
  explicit SortDialog(QWidget* parent = nullptr);

  // The options chosen, valid after OK.
  const document::SortOptions& options() const { return options_; }

  // Mode, Reverse, Alphabetical, SentenceFinal, European and MaxLine16
  // written, keys 2 and 3 taken out, and flushed; a line limit above 19000
  // is cut to it first.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showOptions();

  document::SortOptions options_;
  WordPositionGroup* position_ = nullptr;
  QCheckBox* ascending_ = nullptr;
  QCheckBox* descending_ = nullptr;
  QCheckBox* sentenceFinal_ = nullptr;
  QCheckBox* european_ = nullptr;
  QLineEdit* maxLines_ = nullptr;
};

}  // namespace mzrw::dialogs
