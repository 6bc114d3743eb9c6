// The group picker: all group names and the words of the one picked by a
// double-click; OK hands the name back to the dialog that asked.
#pragma once

#include <string>

#include <QDialog>

#include "search/word_group_editor.h"

class QLineEdit;

namespace mzrw::dialogs {

class EntryList;

class WordGroupPickerDialog : public QDialog {
  Q_OBJECT

 public:
  // `preset`: the caller's keyword field (CP932), shown with its words.
  explicit WordGroupPickerDialog(const std::string& preset, QWidget* parent = nullptr);

  // The picked name after OK (CP932).
  const std::string& groupName() const { return picker_.groupField(); }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void pick(const std::string& name);
  void showWords();

  search::WordGroupPicker picker_;
  QLineEdit* groupEdit_ = nullptr;
  EntryList* groupList_ = nullptr;
  EntryList* wordList_ = nullptr;
};

}  // namespace mzrw::dialogs
