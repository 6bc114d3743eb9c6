// The pick-from-history dialogs 128 and 121: a sorted list of earlier
// entries and an edit holding the chosen text. OK wants a preset or a
// picked entry; typing alone does not count.
#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QString>

namespace mzrw::dialogs {

class HistoryPicker;

class HistoryPickDialog : public QDialog {
  Q_OBJECT

 public:
  struct Texts {
    QString caption;
    QString listLabel;
    QString nothingChosen;  // the warning of OK without a choice
  };

  // `entries` and `preset` are CP932.
  HistoryPickDialog(QWidget* parent, const Texts& texts,
                    const std::vector<std::string>& entries,
                    const std::string& preset);

  // CP932; valid after OK.
  const std::string& chosenText() const { return chosen_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString nothingChosen_;
  HistoryPicker* picker_ = nullptr;
  std::string chosen_;
};

}  // namespace mzrw::dialogs
