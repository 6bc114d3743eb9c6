// The group editor: the words of the current group on the left, all group
// names on the right. What each button does is the core's WordGroupEditor;
// every change reaches the settings file at once.
#pragma once

#include <string>

#include <QDialog>

#include "search/word_group_editor.h"

class QLineEdit;

namespace mzrw::dialogs {

class EntryList;

class WordGroupEditorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit WordGroupEditorDialog(QWidget* parent = nullptr);

  // OK: the names and the current group's words, then a flush.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addWord();
  void deleteWord();
  void addGroup();
  void deleteGroup();
  void switchTo(const std::string& name);
  // Both edits into CP932; false after the refusal was shown.
  bool takeEdits(std::string& word, std::string& group);
  void showOutcome(const search::EditorOutcome& outcome);
  void showLists();

  search::WordGroupEditor editor_;
  QLineEdit* wordEdit_ = nullptr;
  EntryList* wordList_ = nullptr;
  QLineEdit* groupEdit_ = nullptr;
  EntryList* groupList_ = nullptr;
};

}  // namespace mzrw::dialogs
