// The KWOC options dialog: how many lines before and after a matching line
// a KWOC search lists, and whether it writes a separator per file.
#pragma once

#include <QDialog>

#include "search/search_dialog_choices.h"

class QCheckBox;
class QLineEdit;

namespace mzrw::dialogs {

class KwocOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on section KWOCOptions of the program's settings.
  explicit KwocOptionsDialog(QWidget* parent = nullptr);

  // The texts as typed and the separator box, valid after OK.
  const search::KwocContextChoice& choice() const { return fields_; }

  // The button of the KWOC search dialog: runs the dialog and, on OK, takes
  // the two counts into the program's KWOC options. True on OK.
  static bool runFromSearchDialog(QWidget* parent);
  // The KWOC options command: the same, then every search option is
  // written and the settings file flushed.
  static bool runOptionsCommand(QWidget* parent);

  // The counts checked, then ContextMae, ContextAto and SepMatched written
  // and flushed; stays open on a count outside 0 to 5.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void countEdited(QLineEdit* edit);
  void separatorClicked();
  bool take();
  void showFields();

  search::KwocContextChoice fields_;
  QLineEdit* before_ = nullptr;
  QLineEdit* after_ = nullptr;
  QCheckBox* separator_ = nullptr;
};

}  // namespace mzrw::dialogs
