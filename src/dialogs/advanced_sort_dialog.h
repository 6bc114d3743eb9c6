// The advanced sort dialog: up to three keys, each a word position relative
// to keyword 1 and a direction, with the sentence-end test, the European
// comparison and the most lines to sort that the one-key sort also reads.
#pragma once

#include <array>

#include <QDialog>

#include "document/concordance_sort.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace mzrw::dialogs {

class AdvancedSortDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kKeys = 3;

  // Opens on section Sort of the program's settings: key 1 from Mode and
  // the order, keys 2 and 3 from Key2 and Key3 (none when they do not read).
  explicit AdvancedSortDialog(QWidget* parent = nullptr);

  // The options chosen, keys 2 and 3 in moreKeys; valid after OK.
  const document::SortOptions& options() const { return options_; }

  // Writes what the one-key sort dialog writes, then Key2, Key2Ascending,
  // Key3 and Key3Ascending, and flushes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showOptions();
  // A key without a position leaves the keys after it without one too.
  void keysChanged();

  document::SortOptions options_;
  std::array<QComboBox*, kKeys> positions_{};
  std::array<QComboBox*, kKeys> orders_{};
  QCheckBox* sentenceFinal_ = nullptr;
  QCheckBox* european_ = nullptr;
  QLineEdit* maxLines_ = nullptr;
};

}  // namespace mzrw::dialogs
