// The KWIC options dialog: the search and output options of section Options
// as check boxes and four number fields. Every rule it applies (which boxes
// go together, what is checked while typing and on OK) is the core's; the
// dialog moves values between the controls and its fields.
#pragma once

#include <map>
#include <string>

#include <QDialog>

#include "search/option_checks.h"
#include "search/search_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace mzrw::dialogs {

class KwicOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads section Options of the program's settings into the program-wide
  // options and the dialog's fields, settles the boxes and shows them.
  explicit KwicOptionsDialog(QWidget* parent = nullptr);

  // The options command: loads the search options, runs the dialog and, on
  // OK, saves them again (normalised) and flushes. True on OK.
  static bool runOptionsCommand(QWidget* parent);

  // OK: the checks, then the keys of section Options and a flush; stays
  // open on a refused value.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QCheckBox* box(int id, const char* text, const char* key);
  QLineEdit* edit(search::OptionField field);

  void showFields();
  void takeBoxes();
  // Takes the four texts into the fields; false (with the warning shown and
  // the focus on the field) when one has no CP932 form or is too long.
  bool takeTexts();
  void warn(const search::OptionWarning& warning);

  void boxClicked(const char* key);
  void textEdited(search::OptionField field);

  search::SearchOptions fields_;
  std::map<std::string, QCheckBox*> boxes_;
  std::map<search::OptionField, QLineEdit*> edits_;
  QComboBox* inputEncoding_ = nullptr;
};

}  // namespace mzrw::dialogs
