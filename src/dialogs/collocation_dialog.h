// The collocation dialog: the word position counted, the sentence-end
// test, frequency order, European comparison and the share in percent.
#pragma once

#include <QDialog>

#include "document/collocation.h"

class QCheckBox;

namespace mzrw::dialogs {

class WordPositionGroup;

class CollocationDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section Colloq of the program's settings.
  explicit CollocationDialog(QWidget* parent = nullptr);

  // The options chosen, valid after OK.
  const document::CollocationOptions& options() const { return options_; }

  // Mode, SentenceFinal, FreqOrder, European and Percent written and
  // flushed.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  document::CollocationOptions options_;
  WordPositionGroup* position_ = nullptr;
  QCheckBox* sentenceFinal_ = nullptr;
  QCheckBox* freqOrder_ = nullptr;
  QCheckBox* european_ = nullptr;
  QCheckBox* percent_ = nullptr;
};

}  // namespace mzrw::dialogs
