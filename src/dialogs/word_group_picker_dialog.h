// The group picker: all group names and the words of the one picked by a
// double-click; OK hands the name back to the dialog that asked.
#pragma once

#include <string>

#include <QDialog>

#include "search/word_group_editor.h"

class QLineEdit;
class QListWidget;

namespace mzrw::dialogs {

class WordGroupPickerDialog : public QDialog {
  Q_OBJECT

 public:
  // `preset`: the caller's keyword field (CP932), shown with its words.
  explicit WordGroupPickerDialog(const std::string& preset, QWidget* parent = nullptr);

  // The picked name after OK (CP932).
  const std::string& groupName() const { return picker_.groupField(); }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickRow(int row);
  void showWords();

  search::WordGroupPicker picker_;
  QLineEdit* groupEdit_ = nullptr;
  QListWidget* groupList_ = nullptr;
  QListWidget* wordList_ = nullptr;
};

}  // namespace mzrw::dialogs
